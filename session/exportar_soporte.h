#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

class VelaRegistryServer;

// The two databases that the support export reads.
enum class BaseSoporte { Comparte = 0, Datos = 1 };

using FilaSoporte = QHash<QString, QString>; // column name (upper case) -> the field's text

// Where the support export reads its data. conecta raises a cardo::Error with the connection's
// message when the database cannot be opened (that ends the export); consulta raises a
// cardo::Error for a query that fails (that section is written in its error form).
class FuenteSoporte
{
public:
    virtual ~FuenteSoporte() = default;
    virtual void conecta(BaseSoporte base) = 0;
    virtual std::vector<FilaSoporte> consulta(BaseSoporte base, const QString &sql) = 0;
    virtual void desconecta() = 0;
};

// The databases of the application server installed on this machine, reached through Qt's ODBC
// driver with the connection values that the server's installation keeps (the ODBC driver's
// name comes from the installation's provider value). The password never leaves the connection.
std::unique_ptr<FuenteSoporte> fuenteSoporteInstalacion(VelaRegistryServer &registro,
                                                        const QString &baseDatos);

struct DiscoSoporte
{
    QString raiz;
    double gigas = 0;
    double libres = 0;
};

// What the export says of the machine itself.
struct MaquinaSoporte
{
    QString sistemaOperativo;
    std::vector<DiscoSoporte> discos; // fixed disks only
    double cargaMemoria = 0;          // percent in use
    double ramTotal = 0;              // megabytes
    double ramDisponible = 0;
    double virtualTotal = 0;
    double virtualDisponible = 0;
};
MaquinaSoporte maquinaSoporteActual();

struct DatosSoporte
{
    QString versionDatos; // global setting 133
    QString buildTexto;   // "Build a.b.c.d"
    MaquinaSoporte maquina;
};

// Receives the step's text and the advance of the bar.
using AvanceSoporte = std::function<void(const QString &texto, int avance)>;

// The lines of the support document, in order. A failed connection raises and ends the export.
QStringList documentoSoporte(FuenteSoporte &fuente, const DatosSoporte &datos,
                             const AvanceSoporte &avance = {});

// Writes every line scrambled with the program's reversible scrambler (descifraClave gives the
// line back), one per line, all or nothing.
void escribeArchivoSoporte(const QString &ruta, const QStringList &lineas);

// The company's data database: the part of the company's data source after its first ".", or the
// whole text without one.
QString baseDatosEmpresa(const QString &datosEmpresa);

// The path with ".data" appended when its file name has no extension.
QString rutaArchivoSoporte(const QString &ruta);

} // namespace cardo
