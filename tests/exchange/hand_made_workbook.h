#pragma once
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>
#include <zip.h>

// Zip archives and minimal workbooks built by hand, for files that no writer
// of ours would produce.
namespace taktora::test {

using ZipParts = std::vector<std::pair<QString, QByteArray>>;

inline QByteArray zipOf(const ZipParts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const auto& [name, data] : parts) {
        zip_source_t* part = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    QByteArray out;
    zip_stat_t stat;
    zip_source_open(buffer);
    zip_source_stat(buffer, &stat);
    out.resize(qsizetype(stat.size));
    zip_source_read(buffer, out.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

inline QByteArray sheetXml(const QByteArray& sheetData, const QByteArray& prologue = {}) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + prologue +
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           sheetData + "</sheetData></worksheet>";
}

// The parts of a workbook with one worksheet per entry of `sheetData` (named
// "S1", "S2", …) and, when given, a shared string table of `sharedItems`.
inline ZipParts workbookParts(const std::vector<QByteArray>& sheetData, const QByteArray& sharedItems = {}) {
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray sheets;
    QByteArray rels;
    ZipParts parts;
    for (std::size_t i = 0; i < sheetData.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        parts.push_back({QString::fromLatin1("xl/worksheets/sheet" + n + ".xml"), sheetXml(sheetData[i])});
    }
    if (!sharedItems.isNull()) {
        rels += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.push_back({QStringLiteral("xl/sharedStrings.xml"),
                         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                             sharedItems + "</sst>"});
    }
    parts.push_back({QStringLiteral("_rels/.rels"),
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"" +
                         rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    parts.push_back(
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel +
             "\"><sheets>" + sheets + "</sheets></workbook>"});
    parts.push_back(
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels +
             "</Relationships>"});
    return parts;
}

inline QByteArray workbookOf(const std::vector<QByteArray>& sheetData, const QByteArray& sharedItems = {}) {
    return zipOf(workbookParts(sheetData, sharedItems));
}

} // namespace taktora::test
