#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo::testing {

// This namespace would hide GoogleTest's ::testing from tests written inside namespace cardo;
// bringing it in keeps testing::Test and friends resolvable in every unity batch.
using namespace ::testing;

// A fresh folder for one test, removed with everything in it when the object goes.
class TempDir final
{
public:
    TempDir();
    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const;
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace cardo::testing
