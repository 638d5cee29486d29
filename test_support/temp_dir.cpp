/*
 * Gives a test its own temporary folder with simple file access; failures throw
 * std::runtime_error, so a test does not go on without its data.
 */
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace cardo::testing {

TempDir::TempDir()
    : m_dir(QDir::tempPath() + QStringLiteral("/cardo-test-XXXXXX"))
{
    if (!m_dir.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = m_dir.path();
}

QString TempDir::filePath(const QString &name) const
{
    // Only joins the paths; the file need not exist.
    return m_dir.filePath(name);
}

void TempDir::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(filePath(name));
    // Opening truncates an existing file, and a short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write a test file");
    }
}

QByteArray TempDir::readFile(const QString &name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read a test file");
    }
    return file.readAll();
}

} // namespace cardo::testing
