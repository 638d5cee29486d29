#pragma once

#include "foundation/date_time.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace cardo {

class IniDocument;

// A settings file read and written by name: sections of named values, with the typed reads and
// writes of the platform's INI files. Every read looks at the file and every write that changes a
// value replaces it at once, so that several objects on the same file (in this process or another)
// always see each other's writes; a write of the value that the file already holds saves nothing.
// Only the parsing is saved: the last text read is kept with its document, which serves again
// while the file holds that same text. A save writes a new file next to the old one and puts it in
// place in one step, so an interrupted save leaves the old file whole; the file is readable and
// writable by its owner only.
//
// A missing file reads as empty. A file that exists but cannot be read also reads as empty, and
// refuses every write, so that a save never replaces settings it could not read. A write that
// the file system refuses raises Error("Unable to write to <path>").
class IniFile
{
public:
    explicit IniFile(QString fileName);
    virtual ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QString &fileName() const { return m_fileName; }

    // Texts are stored as they are; a missing value reads as the default.
    virtual QString readString(const QString &section, const QString &ident,
                               const QString &defaultValue = {}) const;
    virtual void writeString(const QString &section, const QString &ident, const QString &value);
    // Written in decimal. Read trimmed: "0x" (any case) or "$" followed by hexadecimal digits is
    // hexadecimal (up to 32 bits, so 0xFFFFFFFF is -1); a text that is no 32-bit integer, or
    // "0x" alone, reads as the default.
    virtual int readInteger(const QString &section, const QString &ident, int defaultValue) const;
    virtual void writeInteger(const QString &section, const QString &ident, int value);
    // Written "1" and "0"; read as an integer (default 1 or 0), any value but 0 being true.
    virtual bool readBool(const QString &section, const QString &ident, bool defaultValue) const;
    virtual void writeBool(const QString &section, const QString &ident, bool value);
    // Two hexadecimal digits per byte. Reading skips "," between pairs and stops at the first
    // pair that is not hexadecimal; a missing value reads as no bytes.
    virtual QByteArray readBinaryStream(const QString &section, const QString &ident) const;
    // Dates, times and floats in the texts of the process's format settings; a text that does
    // not read as one gives the default.
    virtual DateTime readDate(const QString &section, const QString &ident, DateTime defaultValue) const;
    virtual DateTime readDateTime(const QString &section, const QString &ident, DateTime defaultValue) const;
    virtual double readFloat(const QString &section, const QString &ident, double defaultValue) const;
    virtual DateTime readTime(const QString &section, const QString &ident, DateTime defaultValue) const;
    virtual void writeBinaryStream(const QString &section, const QString &ident, const QByteArray &value);
    virtual void writeDate(const QString &section, const QString &ident, DateTime value);
    virtual void writeDateTime(const QString &section, const QString &ident, DateTime value);
    virtual void writeFloat(const QString &section, const QString &ident, double value);
    virtual void writeTime(const QString &section, const QString &ident, DateTime value);

    // Whole sections, by their full names. A section exists when it holds at least one value.
    bool sectionExists(const QString &section) const;
    QStringList readSection(const QString &section) const;
    QStringList readSections() const;
    // The full names of the sections under "<section>\".
    QStringList readSections(const QString &section) const;
    // The names below "<section>\", relative to it: the first level only, or every level.
    QStringList readSubSections(const QString &section, bool recurse = false) const;
    // "name=value" for every value of the section.
    QStringList readSectionValues(const QString &section) const;
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &ident);
    // Writes are never delayed, so there is nothing to flush.
    void updateFile() {}
    bool valueExists(const QString &section, const QString &ident) const;

    // Whether the file can be read: it is missing, or a regular file that opens for reading.
    bool archivoLegible() const;
    // Whether a write would be accepted now: the folder exists and is writable, and the file is
    // missing or a readable and writable regular file.
    bool archivoEscribible() const;

    // For tests: called in the middle of every save, after part of the new text is written and
    // before the new file replaces the old one. An exception thrown there stands for a crash.
    void setInterrupcionGuardado(std::function<void()> interrupcion);

protected:
    // The stored text, unresolved and untrimmed; false when the value is missing.
    bool leeTexto(const QString &section, const QString &ident, QString &text) const;
    void escribeTexto(const QString &section, const QString &ident, const QString &text);

private:
    enum class Lectura { vacio, leido, ilegible };
    Lectura leeDocumento(IniDocument &doc) const;
    IniDocument documento() const;
    void modifica(const std::function<void(IniDocument &)> &cambio);
    void guarda(const QByteArray &bytes);
    [[noreturn]] void errorEscritura() const;

    struct Copia;

    QString m_fileName;
    std::function<void()> m_interrupcion;
    mutable QMutex m_copiaMutex;
    mutable std::unique_ptr<Copia> m_copia;
};

} // namespace cardo
