#pragma once
#include <QString>
#include <QStringList>

#include "foundation/config/qoChiper.h"

// A list of name=value entries kept in an enciphered configuration file (.MCF, .SEC):
// a first line with the file mark, then one enciphered entry per line, CR LF endings.
class TqoMCF {
public:
    static constexpr quint16 MarkConstant = 0x4F4D;
    static constexpr quint16 MarkMask = 0x2B7A;

    TqoChiper Cipher;
    // The entries in file order, each "name=value" (UTF-8 on disk).
    QStringList Strings;

    int Count() const { return int(Strings.size()); }
    void Clear() { Strings.clear(); }
    void Add(const QString& Entry) { Strings.append(Entry); }

    // Names match case-insensitively; the first matching entry wins; -1 when absent.
    int IndexOfName(const QString& Name) const;
    // The value of Name, empty when absent.
    QString Values(const QString& Name) const;
    // Replaces a present entry in place, appends an absent one; the empty value deletes it.
    void SetValue(const QString& Name, const QString& Value);

    // Replaces the entries by the file's; on failure the entries stay as they were and
    // Error holds the reason ("Invalid MCF file: " + FileName for a wrong mark).
    bool LoadFromFile(const QString& FileName, QString* Error = nullptr);
    // Writes the file atomically, readable by its owner only (the files hold passwords).
    bool SaveToFile(const QString& FileName, QString* Error = nullptr) const;
};
