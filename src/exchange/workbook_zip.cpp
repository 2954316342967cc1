#include "exchange/workbook_zip.h"

#include "exchange/spreadsheet_reader.h"

#include <zip.h>

namespace taktora::exchange {
namespace {

constexpr qsizetype kChunkBytes = 64 * 1024;

[[noreturn]] void fail(const QString& why) {
    throw SpreadsheetReadError(QStringLiteral("Workbook: %1").arg(why));
}

} // namespace

WorkbookZip::WorkbookZip(const QByteArray& bytes, std::uint64_t maxInflatedBytes) : m_left(maxInflatedBytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!m_zip) {
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        fail(QStringLiteral("not a zip archive (%1)").arg(why));
    }
    zip_error_fini(&error);
}

WorkbookZip::~WorkbookZip() {
    zip_discard(m_zip);
}

bool WorkbookZip::has(const QString& part) const {
    return zip_name_locate(m_zip, part.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

XmlPart::XmlPart(WorkbookZip& archive, const QString& part) : m_archive(archive), m_part(part) {
    const zip_int64_t index = zip_name_locate(archive.m_zip, part.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        fail(QStringLiteral("part %1 is missing").arg(part));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.m_zip, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        fail(QStringLiteral("part %1 has no size").arg(part));
    if (stat.size > archive.m_left)
        fail(QStringLiteral("part %1 is too large").arg(part));
    m_stated = stat.size;
    m_file = zip_fopen_index(archive.m_zip, zip_uint64_t(index), 0);
    if (!m_file)
        fail(QStringLiteral("part %1 cannot be opened (%2)")
                 .arg(part, QString::fromUtf8(zip_strerror(archive.m_zip))));
    m_chunk.resize(kChunkBytes);
    // Entities would be declared in a DTD, which is refused anyway; this also
    // bounds what a parser may ever expand.
    m_xml.setEntityExpansionLimit(0);
}

XmlPart::~XmlPart() {
    if (m_file)
        zip_fclose(m_file);
}

bool XmlPart::feed() {
    if (m_drained)
        return false;
    const zip_int64_t n = zip_fread(m_file, m_chunk.data(), zip_uint64_t(m_chunk.size()));
    if (n < 0)
        fail(QStringLiteral("part %1 is damaged (%2)")
                 .arg(m_part, QString::fromUtf8(zip_file_strerror(m_file))));
    if (n == 0) {
        m_drained = true;
        return false;
    }
    // A part may not deliver more than it stated, nor more than is left.
    m_read += std::uint64_t(n);
    if (m_read > m_stated || std::uint64_t(n) > m_archive.m_left)
        fail(QStringLiteral("part %1 inflates beyond its size").arg(m_part));
    m_archive.m_left -= std::uint64_t(n);
    m_xml.addData(QByteArrayView(m_chunk.constData(), qsizetype(n)).toByteArray());
    return true;
}

QXmlStreamReader::TokenType XmlPart::next() {
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed())
                continue;
            fail(QStringLiteral("part %1 is not well-formed XML (%2)").arg(m_part, m_xml.errorString()));
        }
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            fail(QStringLiteral("part %1 declares a document type or entities").arg(m_part));
        return token;
    }
}

void XmlPart::skipElement() {
    walkElement(nullptr);
}

QString XmlPart::elementText() {
    QString text;
    walkElement(&text);
    return text;
}

void XmlPart::walkElement(QString* text) {
    int depth = 1;
    while (depth > 0) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (text)
                *text += m_xml.text();
            break;
        case QXmlStreamReader::EndDocument:
            fail(QStringLiteral("part %1 ends early").arg(m_part));
        default:
            break;
        }
    }
}

} // namespace taktora::exchange
