#include "session/ini_file.h"

#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"
#include "session/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace cardo {

namespace {

// A settings file is a few kilobytes; anything this large is not one of ours.
constexpr qint64 kIniFileMaxSize = 16 * 1024 * 1024;
// How long a save waits for another process that is saving the same file.
constexpr int kIniFileLockWaitMs = 3000;

// One save at a time in this process; the lock file keeps other processes out. Reads need no
// lock: a save puts its new file in place in one step, so a read sees the old file or the new.
QMutex &iniFileSaveMutex()
{
    static QMutex mutex;
    return mutex;
}

// A time written with the settings' time separator: hours, optional minutes and seconds, and an
// optional AM/PM designator.
bool iniFileReadTimeText(const QString &text, DateTime &value)
{
    const FormatSettings &fs = FormatSettings::current();
    QString t = trimControls(text);
    int addHours = 0;
    bool twelveHour = false;
    for (const QString &designator : {fs.timeAMString, fs.timePMString}) {
        if (!designator.isEmpty() && t.endsWith(designator, Qt::CaseInsensitive)) {
            twelveHour = true;
            addHours = designator == fs.timePMString ? 12 : 0;
            t = t.left(t.size() - designator.size()).trimmed();
            break;
        }
    }
    const QStringList parts = t.split(fs.timeSeparator);
    if (parts.isEmpty() || parts.size() > 3) {
        return false;
    }
    int numbers[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || numbers[i] < 0) {
            return false;
        }
    }
    if (twelveHour) {
        if (numbers[0] < 1 || numbers[0] > 12) {
            return false;
        }
        numbers[0] = numbers[0] % 12 + addHours;
    }
    const auto time = DateTime::tryEncodeTime(numbers[0], numbers[1], numbers[2]);
    if (!time) {
        return false;
    }
    value = *time;
    return true;
}

bool iniFileReadFloatText(const QString &text, double &value)
{
    if (tryStrToFloat(text, value)) {
        return true;
    }
    // The general float text writes very small and very large values with an exponent.
    QString t = trimControls(text);
    const QChar separator = FormatSettings::current().decimalSeparator;
    if (separator != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.'))) {
            return false;
        }
        t.replace(separator, QLatin1Char('.'));
    }
    return tryWireTextToFloat(t, value);
}

int iniFileHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// The last text read of each settings file in the process and its parsed document. Its readers are
// many short-lived objects over the same few files: a text read again as it was is not parsed
// again.
struct IniFileCopiaProceso
{
    QByteArray texto;
    IniDocument documento;
};

IniDocument iniFileDocumentoDe(const QString &fileName, const QByteArray &bytes)
{
    static QMutex mutex;
    static QHash<QString, IniFileCopiaProceso> copias;
    constexpr qsizetype kIniFileCopiasMax = 16;
    const QMutexLocker lock(&mutex);
    const auto copia = copias.constFind(fileName);
    if (copia != copias.constEnd() && copia->texto == bytes) {
        return copia->documento;
    }
    if (copias.size() >= kIniFileCopiasMax) {
        copias.clear();
    }
    IniDocument documento = IniDocument::parse(bytes);
    copias.insert(fileName, IniFileCopiaProceso{bytes, documento});
    return documento;
}

} // namespace

// The last text read and its parsed document.
struct IniFile::Copia
{
    QByteArray texto;
    IniDocument documento;
};

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{}

IniFile::~IniFile() = default;

void IniFile::setInterrupcionGuardado(std::function<void()> interrupcion)
{
    m_interrupcion = std::move(interrupcion);
}

void IniFile::errorEscritura() const
{
    throw Error(QStringLiteral("Unable to write to %1").arg(m_fileName));
}

IniFile::Lectura IniFile::leeDocumento(IniDocument &doc) const
{
    struct stat info;
    if (m_fileName.isEmpty() || ::stat(QFile::encodeName(m_fileName).constData(), &info) != 0) {
        return Lectura::vacio;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kIniFileMaxSize) {
        return Lectura::ilegible;
    }
    // Read by the system's calls alone: a file device would look at the file again several times.
    const int fd = ::open(QFile::encodeName(m_fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Lectura::ilegible;
    }
    // The whole file, in a buffer of its size (and one byte more, to see that it grew since): the
    // text is kept, and a read of the largest size accepted would keep a buffer of that size.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype leidos = 0;
    bool error = false;
    for (;;) {
        if (leidos == bytes.size()) {
            if (bytes.size() > kIniFileMaxSize) {
                break;
            }
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t n = ::read(fd, bytes.data() + leidos, std::size_t(bytes.size() - leidos));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0;
            break;
        }
        leidos += qsizetype(n);
    }
    ::close(fd);
    if (error || leidos > kIniFileMaxSize) {
        return Lectura::ilegible;
    }
    bytes.resize(leidos);
    const QMutexLocker lock(&m_copiaMutex);
    if (!m_copia || m_copia->texto != bytes) {
        m_copia = std::make_unique<Copia>(Copia{bytes, iniFileDocumentoDe(m_fileName, bytes)});
    }
    doc = m_copia->documento;
    return Lectura::leido;
}

IniDocument IniFile::documento() const
{
    IniDocument doc;
    leeDocumento(doc);
    return doc;
}

bool IniFile::archivoLegible() const
{
    IniDocument doc;
    return leeDocumento(doc) != Lectura::ilegible;
}

bool IniFile::archivoEscribible() const
{
    const QFileInfo info(m_fileName);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        return false;
    }
    if (!info.exists()) {
        return !info.isSymLink();
    }
    return info.isFile() && info.isReadable() && info.isWritable() && info.size() <= kIniFileMaxSize;
}

void IniFile::modifica(const std::function<void(IniDocument &)> &cambio)
{
    const QMutexLocker processLock(&iniFileSaveMutex());
    QLockFile lockFile(m_fileName + QStringLiteral(".lock"));
    if (!lockFile.tryLock(kIniFileLockWaitMs)) {
        errorEscritura();
    }
    IniDocument doc;
    if (leeDocumento(doc) == Lectura::ilegible) {
        errorEscritura();
    }
    cambio(doc);
    guarda(doc.toBytes());
}

void IniFile::guarda(const QByteArray &bytes)
{
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        errorEscritura();
    }
    const qsizetype firstPart = bytes.size() / 2;
    if (file.write(bytes.constData(), firstPart) != firstPart) {
        errorEscritura();
    }
    if (m_interrupcion) {
        m_interrupcion();
    }
    const qsizetype rest = bytes.size() - firstPart;
    if (file.write(bytes.constData() + firstPart, rest) != rest || !file.commit()) {
        errorEscritura();
    }
}

bool IniFile::leeTexto(const QString &section, const QString &ident, QString &text) const
{
    const auto value = documento().value(section, ident);
    if (!value) {
        return false;
    }
    text = *value;
    return true;
}

void IniFile::escribeTexto(const QString &section, const QString &ident, const QString &text)
{
    QString problema = IniDocument::problemaNombreSeccion(section);
    if (problema.isEmpty()) {
        problema = IniDocument::problemaNombreValor(ident);
    }
    if (problema.isEmpty()) {
        problema = IniDocument::problemaValor(text);
    }
    if (!problema.isEmpty()) {
        throw ValidationError(QStringLiteral("No se puede guardar el valor \"%1\" de la sección \"%2\" "
                                             "en el archivo de configuración: %3.")
                                  .arg(ident, section, problema));
    }
    // A value that the file already holds is not saved again: the file stays as it is, and a start
    // that sets what is already set costs no save.
    if (const auto actual = documento().value(section, ident); actual && *actual == text) {
        return;
    }
    modifica([&](IniDocument &doc) { doc.setValue(section, ident, text); });
}

QString IniFile::readString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    QString text;
    return leeTexto(section, ident, text) ? text : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &ident, const QString &value)
{
    escribeTexto(section, ident, value);
}

int IniFile::readInteger(const QString &section, const QString &ident, int defaultValue) const
{
    QString text;
    if (!leeTexto(section, ident, text)) {
        return defaultValue;
    }
    int value = 0;
    return tryTextoAEntero(text, value) ? value : defaultValue;
}

void IniFile::writeInteger(const QString &section, const QString &ident, int value)
{
    escribeTexto(section, ident, QString::number(value));
}

bool IniFile::readBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return readInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeBool(const QString &section, const QString &ident, bool value)
{
    escribeTexto(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray IniFile::readBinaryStream(const QString &section, const QString &ident) const
{
    QString text;
    QByteArray bytes;
    if (!leeTexto(section, ident, text)) {
        return bytes;
    }
    text.remove(QLatin1Char(','));
    text = trimControls(text);
    bytes.reserve(text.size() / 2);
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int high = iniFileHexDigit(text.at(i));
        const int low = iniFileHexDigit(text.at(i + 1));
        if (high < 0 || low < 0) {
            break;
        }
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

void IniFile::writeBinaryStream(const QString &section, const QString &ident, const QByteArray &value)
{
    escribeTexto(section, ident, QString::fromLatin1(value.toHex().toUpper()));
}

DateTime IniFile::readDate(const QString &section, const QString &ident, DateTime defaultValue) const
{
    QString text;
    DateTime value;
    if (leeTexto(section, ident, text) && tryStrToDateTime(text, value)) {
        return value;
    }
    return defaultValue;
}

DateTime IniFile::readDateTime(const QString &section, const QString &ident, DateTime defaultValue) const
{
    return readDate(section, ident, defaultValue);
}

DateTime IniFile::readTime(const QString &section, const QString &ident, DateTime defaultValue) const
{
    QString text;
    DateTime value;
    if (leeTexto(section, ident, text) &&
        (tryStrToDateTime(text, value) || iniFileReadTimeText(text, value))) {
        return value;
    }
    return defaultValue;
}

double IniFile::readFloat(const QString &section, const QString &ident, double defaultValue) const
{
    QString text;
    double value = 0;
    if (leeTexto(section, ident, text) && iniFileReadFloatText(text, value)) {
        return value;
    }
    return defaultValue;
}

void IniFile::writeDate(const QString &section, const QString &ident, DateTime value)
{
    escribeTexto(section, ident, dateToStr(value));
}

void IniFile::writeDateTime(const QString &section, const QString &ident, DateTime value)
{
    escribeTexto(section, ident, dateTimeToStr(value));
}

void IniFile::writeFloat(const QString &section, const QString &ident, double value)
{
    escribeTexto(section, ident, floatToStr(value));
}

void IniFile::writeTime(const QString &section, const QString &ident, DateTime value)
{
    escribeTexto(section, ident, timeToStr(value));
}

bool IniFile::sectionExists(const QString &section) const
{
    return !documento().values(section).isEmpty();
}

QStringList IniFile::readSection(const QString &section) const
{
    return documento().valueNames(section);
}

QStringList IniFile::readSections() const
{
    return documento().sectionNames();
}

QStringList IniFile::readSections(const QString &section) const
{
    QStringList all = readSections();
    if (section.isEmpty()) {
        return all;
    }
    const QString prefix = section + QLatin1Char('\\');
    all.removeIf([&](const QString &name) { return !name.startsWith(prefix, Qt::CaseInsensitive); });
    return all;
}

QStringList IniFile::readSubSections(const QString &section, bool recurse) const
{
    const qsizetype prefixLength = section.isEmpty() ? 0 : section.size() + 1;
    QStringList result;
    for (const QString &name : readSections(section)) {
        QString sub = name.mid(prefixLength);
        if (!recurse) {
            const qsizetype separator = sub.indexOf(QLatin1Char('\\'));
            if (separator >= 0) {
                sub.truncate(separator);
            }
        }
        if (!sub.isEmpty() && !result.contains(sub, Qt::CaseInsensitive)) {
            result.append(sub);
        }
    }
    return result;
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    QStringList result;
    for (const auto &pair : documento().values(section)) {
        result.append(pair.first + QLatin1Char('=') + pair.second);
    }
    return result;
}

void IniFile::eraseSection(const QString &section)
{
    if (!documento().sectionNames().contains(section, Qt::CaseInsensitive)) {
        return;
    }
    modifica([&](IniDocument &doc) { doc.removeSection(section); });
}

void IniFile::deleteKey(const QString &section, const QString &ident)
{
    if (!valueExists(section, ident)) {
        return;
    }
    modifica([&](IniDocument &doc) { doc.removeValue(section, ident); });
}

bool IniFile::valueExists(const QString &section, const QString &ident) const
{
    return documento().value(section, ident).has_value();
}

} // namespace cardo
