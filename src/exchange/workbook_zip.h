#pragma once
#include <cstdint>
#include <memory>
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

struct zip;
struct zip_file;

namespace taktora::exchange {

// A zip archive held in memory whose parts are read as XML, with the
// uncompressed bytes of all parts read together capped: a part is refused
// before inflating when its stated size does not fit, and while inflating
// when it delivers more than it stated. Every failure throws
// SpreadsheetReadError.
class WorkbookZip {
public:
    // `bytes` must outlive the archive.
    WorkbookZip(const QByteArray& bytes, std::uint64_t maxInflatedBytes);
    ~WorkbookZip();
    WorkbookZip(const WorkbookZip&) = delete;
    WorkbookZip& operator=(const WorkbookZip&) = delete;

    // Part names compare without case, as the package format says.
    bool has(const QString& part) const;

private:
    friend class XmlPart;
    zip* m_zip = nullptr;
    std::uint64_t m_left;
};

// One part of a WorkbookZip read as XML in chunks, so that a reader that
// stops early inflates no further. A document type declaration or an entity
// reference the XML language does not predefine ends the reading.
class XmlPart {
public:
    XmlPart(WorkbookZip& archive, const QString& part);
    ~XmlPart();
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    // The next token; EndDocument at the end. Throws on malformed XML.
    QXmlStreamReader::TokenType next();
    const QXmlStreamReader& xml() const { return m_xml; }
    // The element just started, without namespace prefix.
    bool startOf(QLatin1StringView name) const {
        return m_xml.tokenType() == QXmlStreamReader::StartElement && m_xml.name() == name;
    }
    bool endOf(QLatin1StringView name) const {
        return m_xml.tokenType() == QXmlStreamReader::EndElement && m_xml.name() == name;
    }
    // Skips to the end of the element just started.
    void skipElement();
    // The text of the element just started (its character data, nested
    // elements' included); leaves the reader on its end.
    QString elementText();

private:
    bool feed();
    // Walks to the end of the element just started, collecting its text into `text` when given.
    void walkElement(QString* text);

    WorkbookZip& m_archive;
    QString m_part;
    zip_file* m_file = nullptr;
    std::uint64_t m_stated = 0;
    std::uint64_t m_read = 0;
    bool m_drained = false;
    QByteArray m_chunk;
    QXmlStreamReader m_xml;
};

} // namespace taktora::exchange
