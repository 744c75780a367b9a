/*
 * Reads a whole zip archive into a list of named byte arrays and writes such a list out as a new
 * archive, using libzip. load() replaces the list, the entry methods search and edit it by exact
 * name, and save() builds the archive in memory before a QSaveFile puts it on disk. No archive
 * stays open between calls.
 */
#include "platform/spreadsheet/ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <zip.h>

namespace {
QString zipErrorText(int code)
{
    // When opening fails there is no archive handle to ask for a message, so the text is made from
    // the bare code.
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    return text;
}
}  // namespace

bool ZipPackage::load(const QString& path, QString& error)
{
    // A failure further down leaves the entries read so far in the list, so the package is usable
    // only after load() returned true.
    m_entries.clear();
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        error = QStringLiteral("%1: %2").arg(path, zipErrorText(code));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, i, 0, &st) != 0) {
            error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(zip)));
            zip_close(zip);
            return false;
        }
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen_index(zip, i, 0);
        const zip_int64_t got = f ? zip_fread(f, data.data(), st.size) : -1;
        if (f)
            zip_fclose(f);
        // st.size is the uncompressed size; a short read or an entry that could not be opened (-1)
        // fails the whole load.
        if (got != static_cast<zip_int64_t>(st.size)) {
            error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(zip)));
            zip_close(zip);
            return false;
        }
        m_entries.append({QString::fromUtf8(st.name), data});
    }
    // Nothing was changed, so the handle is released without any attempt to write.
    zip_discard(zip);
    return true;
}

bool ZipPackage::save(const QString& path, QString& error) const
{
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    zip_t* zip = mem ? zip_open_from_source(mem, ZIP_TRUNCATE, &zerr) : nullptr;
    if (!zip) {
        error = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        // The source is still ours here, as an archive takes it over only when it opens
        // successfully.
        if (mem)
            zip_source_free(mem);
        return false;
    }
    // zip_close gives up the archive's own reference to the source; this extra one keeps the
    // buffer alive, and each later path has to free it.
    zip_source_keep(mem);  // read the archive back from memory after zip_close
    for (const Entry& e : m_entries) {
        // The final 0 leaves the bytes owned by the entry: libzip reads them as late as zip_close,
        // so m_entries must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(zip, e.data.constData(), e.data.size(), 0);
        if (!src || zip_file_add(zip, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            error = QString::fromUtf8(zip_strerror(zip));
            // zip_file_add takes the source over only on success.
            if (src)
                zip_source_free(src);
            zip_discard(zip);
            zip_source_free(mem);
            return false;
        }
    }
    if (zip_close(zip) != 0) {
        error = QString::fromUtf8(zip_strerror(zip));
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(zip);
        zip_source_free(mem);
        return false;
    }
    QByteArray bytes;
    zip_stat_t st;
    if (zip_source_stat(mem, &st) == 0 && zip_source_open(mem) == 0) {
        bytes.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t got = zip_source_read(mem, bytes.data(), st.size);
        zip_source_close(mem);
        if (got != static_cast<zip_int64_t>(st.size))
            bytes.clear();
    }
    zip_source_free(mem);
    // A failed stat, open or read of the buffer ends up here as empty bytes.
    if (bytes.isEmpty()) {
        error = QStringLiteral("%1: zip archive could not be built").arg(path);
        return false;
    }

    QSaveFile out(path);
    // commit() is reached only after a complete write; otherwise QSaveFile drops its temporary
    // file and an existing target stays as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = QStringLiteral("%1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

bool ZipPackage::contains(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name == name)
            return true;
    return false;
}

QByteArray ZipPackage::entry(const QString& name) const
{
    // A missing entry and an empty one look the same here; contains() tells them apart.
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.data;
    return {};
}

void ZipPackage::setEntry(const QString& name, const QByteArray& data)
{
    for (Entry& e : m_entries)
        if (e.name == name) {
            // Replaced in place, so the entry keeps its position in the archive; a new name is
            // added at the end.
            e.data = data;
            return;
        }
    m_entries.append({name, data});
}

void ZipPackage::removeEntry(const QString& name)
{
    m_entries.removeIf([&](const Entry& e) { return e.name == name; });
}
