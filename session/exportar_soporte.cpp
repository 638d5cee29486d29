#include "session/exportar_soporte.h"

#include "foundation/atomic_file.h"
#include "foundation/cifrado.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/os_utils.h"
#include "foundation/sql_filter.h"
#include "session/vela_registry_server.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUuid>

namespace cardo {

namespace {

const QString &sopErrorTexto()
{
    static const QString texto =
        QStringLiteral("Hubo un error al intentar conectarse a la base de datos. Error:");
    return texto;
}

QString sopQ(const QString &valor)
{
    return agregaApostrofes(valor);
}

QString sopNumero(double valor)
{
    return formatFixedFloat(valor, 2, false);
}

// " FechaInicio='...' HoraInicio='...' FechaFin='...' HoraFin='...' ErrorEnProceso='...'"
QString sopFechas(const FilaSoporte &fila)
{
    return QStringLiteral(" FechaInicio=") + sopQ(fila.value(QStringLiteral("PC_FEC_INI"))) +
           QStringLiteral(" HoraInicio=") + sopQ(fila.value(QStringLiteral("PC_HOR_INI"))) +
           QStringLiteral(" FechaFin=") + sopQ(fila.value(QStringLiteral("PC_FEC_FIN"))) +
           QStringLiteral(" HoraFin=") + sopQ(fila.value(QStringLiteral("PC_HOR_FIN"))) +
           QStringLiteral(" ErrorEnProceso=") + sopQ(fila.value(QStringLiteral("PC_ERROR")));
}

// "Proceso='<name>'" and the dates of the process.
QString sopProceso(const FilaSoporte &fila)
{
    return QStringLiteral("Proceso=") +
           sopQ(obtieneElemento(ListasFijas::lfProcesos, fila.value(QStringLiteral("PC_PROC_ID")).toInt())) +
           sopFechas(fila);
}

QString sopRegistroBitacora(const FilaSoporte &fila)
{
    return QStringLiteral("    <Registro FechaCaptura=") + sopQ(fila.value(QStringLiteral("BI_FECHA"))) +
           QStringLiteral(" Hora=") + sopQ(fila.value(QStringLiteral("BI_HORA"))) + QStringLiteral(" Tipo=") +
           sopQ(obtieneElemento(ListasFijas::lfTipoBitacora, fila.value(QStringLiteral("BI_TIPO")).toInt())) +
           QStringLiteral(" FechaMovimiento=") + sopQ(fila.value(QStringLiteral("BI_FEC_MOV"))) +
           QStringLiteral(" >");
}

// Builds the document section by section.
class SopDocumento
{
public:
    SopDocumento(FuenteSoporte &fuente, const AvanceSoporte &avance)
        : m_fuente(fuente)
        , m_avance(avance)
    {}

    QStringList lineas;

    void avanza(const QString &texto, int avance)
    {
        if (m_avance) {
            m_avance(texto, avance);
        }
    }

    // Runs the query of a section on its database; the writer turns the rows into lines. A query
    // that fails writes the section's error form instead.
    void seccion(BaseSoporte base, const QString &elemento, const QString &sql,
                 const std::function<void(const std::vector<FilaSoporte> &)> &escribe)
    {
        conectado(base, [&] {
            std::vector<FilaSoporte> filas;
            try {
                filas = m_fuente.consulta(base, sql);
            } catch (const Error &e) {
                lineas << formaError(elemento, e.message());
                return;
            }
            escribe(filas);
        });
    }

    // The first row of a query, an empty one when it returned none.
    static FilaSoporte primera(const std::vector<FilaSoporte> &filas)
    {
        return filas.empty() ? FilaSoporte() : filas.front();
    }

    // A value of a query, or the error text in its place.
    QString valor(BaseSoporte base, const QString &sql, const QString &campo)
    {
        try {
            return primera(m_fuente.consulta(base, sql)).value(campo);
        } catch (const Error &e) {
            return sopErrorTexto() + QStringLiteral("\r\n") + e.message();
        }
    }

    void conectado(BaseSoporte base, const std::function<void()> &trabajo)
    {
        m_fuente.conecta(base); // a connection that fails ends the export
        const auto desconecta = qScopeGuard([this] { m_fuente.desconecta(); });
        trabajo();
    }

    static QString formaError(const QString &elemento, const QString &mensaje)
    {
        return u'<' + elemento + QStringLiteral(" ERROR>") + sopErrorTexto() + QStringLiteral("\r\n") +
               mensaje + QStringLiteral("</") + elemento + QStringLiteral(" ERROR>");
    }

    // A process element: the opening line with the process, its parameters, the closing line.
    void proceso(const QString &elemento, const FilaSoporte &fila)
    {
        lineas << u'<' + elemento + u' ' + sopProceso(fila) + u'>'
               << QStringLiteral("  ") + fila.value(QStringLiteral("PC_PARAMS"))
               << QStringLiteral("</") + elemento + u'>';
    }

private:
    FuenteSoporte &m_fuente;
    const AvanceSoporte &m_avance;
};

// An error number read from the log is an integer; anything else stands for none.
QString sopNumeroError(const QString &texto)
{
    bool ok = false;
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(numero) : QStringLiteral("0");
}

QString sopFechaProceso(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const QString &formato : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                   QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy/MM/dd")}) {
        const QDateTime fecha = QDateTime::fromString(t.left(formato.size()), formato);
        if (fecha.isValid()) {
            return fecha.toString(QStringLiteral("yyyy/MM/dd"));
        }
    }
    return t;
}

} // namespace

QStringList documentoSoporte(FuenteSoporte &fuente, const DatosSoporte &datos, const AvanceSoporte &avance)
{
    SopDocumento doc(fuente, avance);
    QStringList &l = doc.lineas;
    const BaseSoporte comparte = BaseSoporte::Comparte;
    const BaseSoporte dbDatos = BaseSoporte::Datos;

    l << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>")
      << QStringLiteral("<ProcesoSoporteData>");

    doc.avanza(QStringLiteral("Obteniendo datos del sistema operativo"), 0);
    doc.seccion(
        dbDatos, QStringLiteral("UltimoProceso"),
        QStringLiteral("SELECT TOP 1 PC_PROC_ID, PC_FEC_INI, PC_HOR_INI, PC_FEC_FIN, PC_HOR_FIN, PC_ERROR, "
                       "PC_PARAMS FROM PROCESO ORDER BY PC_FEC_INI DESC, PC_NUMERO DESC"),
        [&](const auto &filas) {
            doc.proceso(QStringLiteral("UltimoProceso"), SopDocumento::primera(filas));
        });
    l << QStringLiteral("<SistemaOperativo>") + datos.maquina.sistemaOperativo +
             QStringLiteral("</SistemaOperativo>");
    doc.conectado(comparte, [&] {
        l << QStringLiteral("<VersionSQL>Microsoft SQL Server ") +
                 doc.valor(comparte, QStringLiteral("select SERVERPROPERTY('productversion') as propiedad"),
                           QStringLiteral("PROPIEDAD")) +
                 QStringLiteral("</VersionSQL>");
    });

    doc.avanza(QString::fromUtf8("Obteniendo números de parche"), 5);
    doc.conectado(comparte, [&] {
        l << QStringLiteral("<VersionCOMPARTE>") +
                 doc.valor(comparte, QStringLiteral("SELECT CL_TEXTO FROM CLAVES WHERE CL_NUMERO = 100"),
                           QStringLiteral("CL_TEXTO")) +
                 QStringLiteral("</VersionCOMPARTE>");
    });
    l << QStringLiteral("<VersionDATOS>") + datos.versionDatos + QStringLiteral("</VersionDATOS>");

    doc.avanza(QString::fromUtf8("Obteniendo versión de DLLs y aplicación"), 5);
    doc.seccion(comparte, QStringLiteral("VersionDLLs"),
                QStringLiteral(
                    "SELECT TF_FILE, TF_VERSION, TF_BUILD FROM CARDOFILES WHERE TF_EXT = 'DLL' AND TF_PATH "
                    "LIKE '%Sistema CARDO API\\%API.DLL' AND TF_PATH NOT LIKE '%Sistema CARDO API\\%\\%'"),
                [&](const auto &filas) {
                    l << QStringLiteral("<VersionDLLs>");
                    for (const FilaSoporte &f : filas) {
                        l << QStringLiteral("  <DLL Nombre=") + sopQ(f.value(QStringLiteral("TF_FILE"))) +
                                 QStringLiteral(" Version=") + sopQ(f.value(QStringLiteral("TF_VERSION"))) +
                                 QStringLiteral(" Build=") + sopQ(f.value(QStringLiteral("TF_BUILD"))) +
                                 QStringLiteral("></DLL>");
                    }
                    l << QStringLiteral("</VersionDLLs>");
                });
    l << QStringLiteral("<VersionCARDO>") + datos.buildTexto + QStringLiteral("</VersionCARDO>");

    doc.avanza(QString::fromUtf8("Obteniendo tamaño de discos y memoria"), 5);
    const QString gb = QStringLiteral(" GB");
    l << QStringLiteral("<Discos>");
    for (const DiscoSoporte &d : datos.maquina.discos) {
        l << QStringLiteral("  <Disco Nombre=") + sopQ(d.raiz) + QStringLiteral(" Espacio=") +
                 sopQ(sopNumero(d.gigas) + gb) + QStringLiteral(" Libre=") + sopQ(sopNumero(d.libres) + gb) +
                 QStringLiteral(" Ocupado=") + sopQ(sopNumero(d.gigas - d.libres) + gb) +
                 QStringLiteral("></Disco>");
    }
    l << QStringLiteral("</Discos>");
    const QString mb = QStringLiteral(" MB");
    const MaquinaSoporte &m = datos.maquina;
    l << QStringLiteral("<Memoria>")
      << QStringLiteral("  <RecursosDisponibles>") + sopNumero(100.0 - m.cargaMemoria) +
             QStringLiteral(" %") + QStringLiteral("</RecursosDisponibles>")
      << QStringLiteral("  <MemoriaRAM Total=") + sopQ(sopNumero(m.ramTotal) + mb) +
             QStringLiteral(" Disponible=") + sopQ(sopNumero(m.ramDisponible) + mb) +
             QStringLiteral("></MemoriaRAM>")
      << QStringLiteral("  <MemoriaVirtual Total=") + sopQ(sopNumero(m.virtualTotal) + mb) +
             QStringLiteral(" Disponible=") + sopQ(sopNumero(m.virtualDisponible) + mb) +
             QStringLiteral("></MemoriaVirtual>")
      << QStringLiteral("</Memoria>");

    doc.avanza(QString::fromUtf8("Obteniendo último proceso con error"), 5);
    QString numeroError = QStringLiteral("0");
    QString fechaProcesoError;
    doc.seccion(
        dbDatos, QStringLiteral("UltimoProcesoError"),
        QStringLiteral("SELECT TOP 1 PC_PROC_ID, PC_NUMERO, PC_FEC_INI, PC_HOR_INI, PC_FEC_FIN, PC_HOR_FIN, "
                       "PC_ERROR, PC_PARAMS FROM PROCESO WHERE PC_ERROR = 'S' ORDER BY PC_FEC_INI DESC, "
                       "PC_NUMERO DESC"),
        [&](const auto &filas) {
            const FilaSoporte fila = SopDocumento::primera(filas);
            doc.proceso(QStringLiteral("UltimoProcesoError"), fila);
            if (!filas.empty()) {
                numeroError = sopNumeroError(fila.value(QStringLiteral("PC_NUMERO")));
                fechaProcesoError = sopFechaProceso(fila.value(QStringLiteral("PC_FEC_INI")));
            }
        });

    doc.avanza(QString::fromUtf8("Obteniendo último reporte antes del error"), 10);
    doc.seccion(
        dbDatos, QStringLiteral("ReporteAntesError"),
        QStringLiteral("SELECT TOP 1 PC_PROC_ID, PC_NUMERO, CB_CODIGO, PC_FEC_INI, PC_HOR_INI, PC_FEC_FIN, "
                       "PC_HOR_FIN, PC_ERROR, PC_PARAMS, (SELECT RE_NOMBRE FROM REPORTE WHERE RE_CODIGO = "
                       "CB_CODIGO) as RE_NOMBRE FROM PROCESO WHERE PC_ERROR = 'N' AND PC_NUMERO < %1 AND "
                       "PC_PROC_ID = 68 ORDER BY PC_FEC_INI DESC, PC_NUMERO DESC")
            .arg(numeroError),
        [&](const auto &filas) {
            const FilaSoporte fila = SopDocumento::primera(filas);
            l << QStringLiteral("<ReporteAntesError ReporteID=") +
                     sopQ(fila.value(QStringLiteral("CB_CODIGO"))) + sopFechas(fila) + u'>'
              << QStringLiteral("  ") + fila.value(QStringLiteral("RE_NOMBRE"))
              << QStringLiteral("</ReporteAntesError>");
        });

    doc.avanza(QString::fromUtf8("Obteniendo último proceso antes del error"), 10);
    doc.seccion(
        dbDatos, QStringLiteral("ProcesoAntesError"),
        QStringLiteral("SELECT TOP 1 PC_PROC_ID, PC_NUMERO, PC_FEC_INI, PC_HOR_INI, PC_FEC_FIN, PC_HOR_FIN, "
                       "PC_ERROR, PC_PARAMS FROM PROCESO WHERE PC_ERROR = 'N' AND PC_NUMERO < %1 ORDER BY "
                       "PC_FEC_INI DESC, PC_NUMERO DESC")
            .arg(numeroError),
        [&](const auto &filas) {
            doc.proceso(QStringLiteral("ProcesoAntesError"), SopDocumento::primera(filas));
        });

    l << QStringLiteral("<Bitacoras>");
    const auto bitacora = [&](const QString &elemento) {
        return [&, elemento](const std::vector<FilaSoporte> &filas) {
            l << QStringLiteral("  <") + elemento + u'>';
            for (const FilaSoporte &f : filas) {
                l << sopRegistroBitacora(f) << QStringLiteral("      ") + f.value(QStringLiteral("BI_TEXTO"))
                  << QStringLiteral("    </Registro>");
            }
            l << QStringLiteral("  </") + elemento + u'>';
        };
    };
    doc.avanza(QString::fromUtf8("Obteniendo bitácora en la semana del error"), 10);
    doc.seccion(dbDatos, QStringLiteral("BitacoraSemana"),
                QStringLiteral(
                    "SELECT BI_FECHA, BI_HORA, BI_TIPO, BI_TEXTO, BI_FEC_MOV FROM BITACORA WHERE BI_FECHA "
                    "BETWEEN ( dateadd( day, -7, ( SELECT PC_FEC_INI FROM PROCESO WHERE PC_NUMERO = %1 ) ) )"
                    "  AND ( SELECT PC_FEC_INI FROM PROCESO WHERE PC_NUMERO = %1 ) ORDER BY BI_FECHA DESC, "
                    "BI_HORA DESC")
                    .arg(numeroError),
                bitacora(QStringLiteral("BitacoraSemana")));
    doc.avanza(QString::fromUtf8("Obteniendo bitácora de procesos en la semana del error"), 10);
    doc.seccion(dbDatos, QStringLiteral("BitacoraProcesosSemana"),
                QStringLiteral(
                    "SELECT PC_PROC_ID, PC_FEC_INI, PC_HOR_INI, PC_FEC_FIN, PC_HOR_FIN, PC_ERROR, PC_PARAMS "
                    "FROM PROCESO WHERE PC_FEC_INI BETWEEN ( dateadd( day, -7, ( SELECT PC_FEC_INI FROM "
                    "PROCESO WHERE PC_NUMERO = %1 ) ) )  AND ( SELECT PC_FEC_INI FROM PROCESO WHERE "
                    "PC_NUMERO = %1 ) ORDER BY PC_FEC_INI DESC, PC_NUMERO DESC")
                    .arg(numeroError),
                [&](const auto &filas) {
                    l << QStringLiteral("  <BitacoraProcesosSemana>");
                    for (const FilaSoporte &f : filas) {
                        l << QStringLiteral("    <Registro ") + sopProceso(f) + QStringLiteral(" >")
                          << QStringLiteral("      ") + f.value(QStringLiteral("PC_PARAMS"))
                          << QStringLiteral("    </Registro>");
                    }
                    l << QStringLiteral("  </BitacoraProcesosSemana>");
                });
    doc.avanza(QString::fromUtf8("Obteniendo bitácora del sistema en la semana del error"), 10);
    if (fechaProcesoError.isEmpty()) {
        // No failed process: there is no week to read.
        bitacora(QStringLiteral("BitacoraSistemaSemana"))({});
    } else {
        doc.seccion(
            comparte, QStringLiteral("BitacoraSistemaSemana"),
            QStringLiteral(
                "SELECT BI_FECHA, BI_HORA, BI_TIPO, BI_TEXTO, BI_FEC_MOV FROM BITACORA WHERE BI_FECHA "
                "BETWEEN ( dateadd( day, -7, ( %1 ) ) )  AND ( %1 ) ORDER BY BI_FECHA DESC, BI_HORA DESC")
                .arg(sopQ(fechaProcesoError)),
            bitacora(QStringLiteral("BitacoraSistemaSemana")));
    }
    l << QStringLiteral("</Bitacoras>");

    doc.avanza(QString::fromUtf8("Obteniendo información de bases de datos"), 10);
    l << QStringLiteral("<BDs>");
    for (const BaseSoporte base : {comparte, dbDatos}) {
        const QString elemento = base == comparte ? QStringLiteral("COMPARTE") : QStringLiteral("DATOS");
        doc.conectado(base, [&] {
            QString tamano = doc.valor(
                base,
                QStringLiteral(
                    "SELECT database_name = DB_NAME(database_id) , total_size_mb = CAST(SUM(size) * 8. / "
                    "1024 "
                    "AS DECIMAL(8,2)) FROM sys.master_files WITH(NOWAIT) WHERE database_id = DB_ID() GROUP "
                    "BY database_id"),
                QStringLiteral("TOTAL_SIZE_MB"));
            if (!tamano.startsWith(sopErrorTexto())) {
                tamano += mb;
            }
            const QString collation = doc.valor(
                base,
                QStringLiteral("SELECT CONVERT (varchar(256), SERVERPROPERTY('collation')) as collation"),
                QStringLiteral("COLLATION"));
            const QString nivel = doc.valor(
                base,
                QStringLiteral("SELECT compatibility_level FROM sys.databases WHERE database_id = DB_ID()"),
                QStringLiteral("COMPATIBILITY_LEVEL"));
            l << QStringLiteral("  <") + elemento + QStringLiteral(" EspacioTotal=") + sopQ(tamano) +
                     QStringLiteral(" Collation=") + sopQ(collation) +
                     QStringLiteral(" NivelCompatibilidad=") + sopQ(nivel) + QStringLiteral("></") +
                     elemento + u'>';
        });
    }
    l << QStringLiteral("</BDs>");

    doc.avanza(QString::fromUtf8("Obteniendo última instancia sin error del proceso"), 5);
    doc.seccion(dbDatos, QStringLiteral("UltimoProcesoSinError"),
                QStringLiteral(
                    "SELECT TOP 1 PC_PROC_ID, PC_NUMERO, PC_FEC_INI, PC_HOR_INI, PC_FEC_FIN, PC_HOR_FIN, "
                    "PC_ERROR, PC_PARAMS FROM PROCESO WHERE PC_ERROR = 'N' AND PC_PROC_ID = (SELECT "
                    "PC_PROC_ID FROM PROCESO WHERE PC_NUMERO =  %1) ORDER BY PC_FEC_INI DESC, PC_NUMERO DESC")
                    .arg(numeroError),
                [&](const auto &filas) {
                    doc.proceso(QStringLiteral("UltimoProcesoSinError"), SopDocumento::primera(filas));
                });

    doc.avanza(QString::fromUtf8("Obteniendo bitácora de la última actualización de BD DATOS"), 5);
    doc.seccion(dbDatos, QStringLiteral("UltimaActualizacionDatos"),
                QStringLiteral(
                    "SELECT PC_FEC_INI, PC_HOR_INI, PC_FEC_FIN, PC_HOR_FIN, PC_ERROR, PC_PARAMS FROM PROCESO "
                    "WHERE PC_PROC_ID = 183 ORDER BY PC_FEC_INI DESC, PC_NUMERO DESC"),
                [&](const auto &filas) {
                    const FilaSoporte fila = SopDocumento::primera(filas);
                    l << QStringLiteral("<UltimaActualizacionDatos") + sopFechas(fila) + u'>'
                      << QStringLiteral("  ") + fila.value(QStringLiteral("PC_PARAMS"))
                      << QStringLiteral("</UltimaActualizacionDatos>");
                });

    l << QStringLiteral("<Timbrado>");
    doc.avanza(QStringLiteral("Obteniendo contribuyentes de Timbrado"), 5);
    doc.seccion(dbDatos, QStringLiteral("Contribuyentes"),
                QStringLiteral("SELECT RS_CODIGO, RS_NOMBRE, RS_RFC, RS_CONTID FROM RSOCIAL"),
                [&](const auto &filas) {
                    l << QStringLiteral("  <Contribuyentes>");
                    for (const FilaSoporte &f : filas) {
                        l << QStringLiteral("    <Contribuyente Codigo=") +
                                 sopQ(f.value(QStringLiteral("RS_CODIGO"))) + QStringLiteral(" Nombre=") +
                                 sopQ(f.value(QStringLiteral("RS_NOMBRE"))) + QStringLiteral(" RFC=") +
                                 sopQ(f.value(QStringLiteral("RS_RFC"))) + QStringLiteral(" ID=") +
                                 sopQ(f.value(QStringLiteral("RS_CONTID"))) +
                                 QStringLiteral("></Contribuyente>");
                    }
                    l << QStringLiteral("  </Contribuyentes>");
                });
    doc.avanza(QStringLiteral("Obteniendo cuentas de Timbrado"), 0);
    doc.seccion(comparte, QStringLiteral("CuentasTimbrado"),
                QStringLiteral("SELECT CT_CODIGO, CT_DESCRIP, CT_ID, CT_ACTIVO FROM CuentaTim"),
                [&](const auto &filas) {
                    l << QStringLiteral("  <CuentasTimbrado>");
                    for (const FilaSoporte &f : filas) {
                        l << QStringLiteral("    <CuentaTimbrado Codigo=") +
                                 sopQ(f.value(QStringLiteral("CT_CODIGO")).trimmed()) +
                                 QStringLiteral(" Descripcion=") +
                                 sopQ(f.value(QStringLiteral("CT_DESCRIP"))) + QStringLiteral(" ID=") +
                                 sopQ(f.value(QStringLiteral("CT_ID"))) + QStringLiteral(" Activo=") +
                                 sopQ(f.value(QStringLiteral("CT_ACTIVO"))) +
                                 QStringLiteral("></CuentaTimbrado>");
                    }
                    l << QStringLiteral("  </CuentasTimbrado>");
                });
    l << QStringLiteral("</Timbrado>") << QStringLiteral("</ProcesoSoporteData>");
    return l;
}

void escribeArchivoSoporte(const QString &ruta, const QStringList &lineas)
{
    QByteArray bytes;
    for (const QString &linea : lineas) {
        bytes += cifraClave(linea).toLatin1();
        bytes += '\n';
    }
    writeFileAtomically(ruta, bytes);
}

QString baseDatosEmpresa(const QString &datosEmpresa)
{
    const qsizetype punto = datosEmpresa.indexOf(u'.');
    return punto < 0 ? datosEmpresa : datosEmpresa.mid(punto + 1);
}

QString rutaArchivoSoporte(const QString &ruta)
{
    return QFileInfo(ruta).suffix().isEmpty() && !ruta.trimmed().isEmpty() ? ruta + QStringLiteral(".data")
                                                                           : ruta;
}

MaquinaSoporte maquinaSoporteActual()
{
    MaquinaSoporte m;
    m.sistemaOperativo = QSysInfo::prettyProductName();
    for (const QStorageInfo &volumen : QStorageInfo::mountedVolumes()) {
        if (volumen.isValid() && volumen.isReady() && esDiscoFijo(volumen.rootPath())) {
            m.discos.push_back({volumen.rootPath(), double(volumen.bytesTotal()) / double(1 << 30),
                                double(volumen.bytesAvailable()) / double(1 << 30)});
        }
    }
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        QHash<QString, double> kb;
        for (const QByteArray &linea : meminfo.readAll().split('\n')) {
            const QList<QByteArray> partes = linea.simplified().split(' ');
            if (partes.size() >= 2) {
                kb.insert(QString::fromLatin1(partes[0]).chopped(1), partes[1].toDouble());
            }
        }
        m.ramTotal = kb.value(QStringLiteral("MemTotal")) / 1024.0;
        m.ramDisponible = kb.value(QStringLiteral("MemAvailable")) / 1024.0;
        m.virtualTotal =
            (kb.value(QStringLiteral("MemTotal")) + kb.value(QStringLiteral("SwapTotal"))) / 1024.0;
        m.virtualDisponible =
            (kb.value(QStringLiteral("MemAvailable")) + kb.value(QStringLiteral("SwapFree"))) / 1024.0;
        m.cargaMemoria = m.ramTotal > 0 ? 100.0 * (1.0 - m.ramDisponible / m.ramTotal) : 0;
    }
    return m;
}

namespace {

// The installation's databases over ODBC.
class SopFuenteOdbc final : public FuenteSoporte
{
public:
    SopFuenteOdbc(VelaRegistryServer &registro, const QString &baseDatos)
        : m_registro(registro)
        , m_baseDatos(baseDatos)
        , m_conexion(QStringLiteral("soporte-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {}
    ~SopFuenteOdbc() override
    {
        desconecta();
        QSqlDatabase::removeDatabase(m_conexion);
    }

    void conecta(BaseSoporte base) override
    {
        desconecta();
        QSqlDatabase db = QSqlDatabase::contains(m_conexion)
                              ? QSqlDatabase::database(m_conexion, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_conexion);
        const QString nombre =
            base == BaseSoporte::Comparte ? m_registro.dataBaseADO().trimmed() : m_baseDatos.trimmed();
        // Braces keep the values from adding attributes of their own to the connection text.
        const auto valor = [](const QString &v) {
            QString t = v.trimmed();
            return u'{' + t.replace(u'}', QStringLiteral("}}")) + u'}';
        };
        QString texto = QStringLiteral("DRIVER=") + valor(m_registro.sqlNcliProvider()) +
                        QStringLiteral(";SERVER=") + valor(m_registro.serverDB()) + u';';
        if (!nombre.isEmpty()) {
            texto += QStringLiteral("DATABASE=") + valor(nombre) + u';';
        }
        texto += QStringLiteral("UID=") + valor(m_registro.userName()) + QStringLiteral(";PWD=") +
                 valor(m_registro.password()) + u';';
        db.setDatabaseName(texto);
        if (!db.open()) {
            const QString mensaje = db.lastError().text();
            db.setDatabaseName(QString());
            throw Error(mensaje);
        }
    }

    std::vector<FilaSoporte> consulta(BaseSoporte, const QString &sql) override
    {
        QSqlQuery q(QSqlDatabase::database(m_conexion, false));
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            throw Error(q.lastError().text());
        }
        std::vector<FilaSoporte> filas;
        while (q.next()) {
            const QSqlRecord r = q.record();
            FilaSoporte fila;
            for (int i = 0; i < r.count(); ++i) {
                fila.insert(r.fieldName(i).toUpper(), r.value(i).toString());
            }
            filas.push_back(std::move(fila));
        }
        return filas;
    }

    void desconecta() override
    {
        if (QSqlDatabase::contains(m_conexion)) {
            QSqlDatabase::database(m_conexion, false).close();
        }
    }

private:
    VelaRegistryServer &m_registro;
    QString m_baseDatos;
    QString m_conexion;
};

} // namespace

std::unique_ptr<FuenteSoporte> fuenteSoporteInstalacion(VelaRegistryServer &registro,
                                                        const QString &baseDatos)
{
    return std::make_unique<SopFuenteOdbc>(registro, baseDatos);
}

} // namespace cardo
