#pragma once

#include <QImage>
#include <QStringList>

#include <memory>

namespace cardo {

// The scanners of the machine as the picture dialog sees them: the devices there are, and one
// picture acquired from one of them. SANE gives the real ones (its library, no child process);
// a list of picture files stands in for them in tests.
class FuenteEscaner
{
public:
    virtual ~FuenteEscaner() = default;
    // The names of the devices; an Error when the scanners cannot be asked.
    virtual QStringList dispositivos() = 0;
    // One picture from the device; an Error when it cannot be read.
    virtual QImage adquiere(const QString &dispositivo) = 0;
};

// The scanners that SANE finds.
std::shared_ptr<FuenteEscaner> fuenteEscanerSane();

// One device per file, named by the file's name; acquiring reads the file, and a file that holds no
// picture is a device that fails.
class FuenteEscanerArchivos final : public FuenteEscaner
{
public:
    explicit FuenteEscanerArchivos(QStringList archivos)
        : m_archivos(std::move(archivos))
    {}
    QStringList dispositivos() override;
    QImage adquiere(const QString &dispositivo) override;

private:
    QStringList m_archivos;
};

} // namespace cardo
