#include "appserver/recursos/demo_identidad.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/recursos/demo_plantilla.h"
#include "appserver/recursos/identidad_handlers.h"
#include "foundation/identificadores.h"

#include <QDate>
#include <QSqlQuery>

#include <vector>

namespace cardo {

namespace {

// A candidate of the recruiting company, as the hire form copies it.
struct IdentidadCandidato
{
    int folio;
    const char *paterno;
    const char *materno;
    const char *nombres;
    const char *nacimiento;
    const char *sexo;
    const char *telefono;
    const char *rfc;
    int estudio; // the schooling level (Estudios)
    int ingles;
    const char *idioma2;
    int domina2;
    int status;
    const char *adicional;
};

const IdentidadCandidato kIdentidadCandidatos[] = {
    {1, "Ramírez", "Ortega", "María José", "1994-05-12", "F", "(81) 8340-1122 ext. 204 casa de la familia",
     "RAOM940512AB1", 6, 80, "Francés", 40, IdentidadHandlers::kCandidatoContratado, "Turno mixto"},
    {2, "Hernández", "Luna", "José Luis", "1990-11-03", "M", "8112345678", "", 3, 0, "", 0,
     IdentidadHandlers::kCandidatoContratado, ""},
    {3, "Peña", "Solís", "Ana Sofía", "1998-02-27", "F", "8187654321", "PESA980227QW3", 6, 0, "Alemán", 60,
     IdentidadHandlers::kCandidatoContratado, "Montacargas"},
    {4, "Ramírez", "Cantú", "Óscar", "1988-08-19", "M", "8100001111", "RACO880819KK2", 2, 50, "", 0, 0, ""},
};

QString identidadCorreo(const QString &nombres, const QString &paterno)
{
    const QString nombre = normalizaNombre(nombres).section(QLatin1Char(' '), 0, 0).toLower();
    QString apellido = normalizaNombre(paterno).toLower();
    apellido.remove(QLatin1Char(' '));
    return nombre + QLatin1Char('.') + apellido;
}

QString identidadCurp(const IdentidadCandidato &c)
{
    try {
        return calculaCURP(
            QString::fromUtf8(c.paterno), QString::fromUtf8(c.materno), QString::fromUtf8(c.nombres),
            DateTime::fromQDate(QDate::fromString(QString::fromLatin1(c.nacimiento), Qt::ISODate)),
            QString::fromLatin1(c.sexo), QStringLiteral("NL"));
    } catch (const std::exception &) {
        return QString(); // a name the check digit cannot weigh keeps no CURP
    }
}

} // namespace

void DemoIdentidad::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base,
                  QStringLiteral("SELECT 1 FROM EMPLEADO WHERE CB_CODIGO >= ? AND CB_E_INSTI IS NOT NULL"),
                  {DemoPlantilla::kPrimerEmpleado})
            .isValid()) {
        return;
    }
    QSqlQuery q =
        sqlExec(base,
                QStringLiteral("SELECT CB_CODIGO, CB_NOMBRES, CB_APE_PAT FROM EMPLEADO WHERE CB_CODIGO "
                               ">= ? ORDER BY CB_CODIGO"),
                {DemoPlantilla::kPrimerEmpleado});
    struct Fila
    {
        int numero;
        QString correo;
    };
    std::vector<Fila> filas;
    QStringList usados;
    while (q.next()) {
        QString correo = identidadCorreo(q.value(1).toString(), q.value(2).toString());
        // Namesakes get the employee's number after the name.
        if (usados.contains(correo)) {
            correo += QString::number(q.value(0).toInt());
        }
        usados.append(correo);
        filas.push_back({q.value(0).toInt(), correo + QStringLiteral("@demo.com.mx")});
    }
    {
        SqlTransaction transaction(base);
        for (const Fila &f : filas) {
            const int n = f.numero - DemoPlantilla::kPrimerEmpleado;
            sqlExec(
                base,
                QStringLiteral("UPDATE EMPLEADO SET CB_E_INSTI = ?, CB_BAN_ELE = ?, CB_CTA_GAS = ?, "
                               "CB_CTA_VAL = ?, CB_FONACOT = ? WHERE CB_CODIGO = ?"),
                {f.correo, QStringLiteral("0721%1").arg(58000000 + f.numero * 37, 10, 10, QLatin1Char('0')),
                 n % 3 == 0 ? QVariant(QStringLiteral("GAS-%1").arg(f.numero)) : QVariant(),
                 QStringLiteral("VAL-%1").arg(4000 + f.numero),
                 n % 4 == 1 ? QVariant(QStringLiteral("130%1").arg(f.numero * 91)) : QVariant(), f.numero});
        }
        transaction.commit();
    }
    const QSqlDatabase sistema = storage.sistema();
    SqlTransaction transaction(sistema);
    for (const Fila &f : filas) {
        sqlExec(sistema,
                QStringLiteral(
                    "INSERT INTO CORREO_EMPRESA (CE_CORREO, CM_CODIGO, CB_CODIGO, CE_TEXTO, US_CODIGO) "
                    "VALUES (?, ?, ?, ?, 1)"),
                {f.correo.toLower(), codigo, f.numero, f.correo});
    }
    transaction.commit();
}

void DemoIdentidad::llenaCandidatos(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM SOLICITUD")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const IdentidadCandidato &c : kIdentidadCandidatos) {
        const bool contratado = c.status == IdentidadHandlers::kCandidatoContratado;
        sqlExec(
            base,
            QStringLiteral("INSERT INTO SOLICITUD (SO_FOLIO, SO_APE_PAT, SO_APE_MAT, SO_NOMBRES, SO_FEC_NAC, "
                           "SO_SEXO, SO_EDO_CIV, SO_TEL, SO_CURP, SO_RFC, SO_CALLE, SO_COLONIA, SO_CODPOST, "
                           "SO_CIUDAD, SO_ESTADO, SO_FEC_RES, SO_PAIS, SO_NUM_EXT, SO_NUM_INT, SO_ESTUDIO, "
                           "SO_INGLES, SO_IDIOMA2, SO_DOMINA2, SO_STATUS, SO_FOTO, CB_G_TEX_1, CB_G_NUM_1, "
                           "CB_G_LOG_1, CB_G_FEC_1) VALUES (?, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, "
                           "'Monterrey', 'NL', '2015-06-01', 'México', ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {c.folio,
             QString::fromUtf8(c.paterno),
             QString::fromUtf8(c.materno),
             QString::fromUtf8(c.nombres),
             QString::fromLatin1(c.nacimiento),
             QString::fromLatin1(c.sexo),
             QString::fromUtf8(c.telefono),
             identidadCurp(c),
             QString::fromLatin1(c.rfc),
             QString::fromUtf8("Av. Constitución"),
             QString::fromUtf8("Centro"),
             QStringLiteral("64000"),
             QString::number(100 + c.folio),
             c.estudio,
             c.ingles,
             QString::fromUtf8(c.idioma2),
             c.domina2,
             c.status,
             contratado ? QVariant(fotoCandidato()) : QVariant(),
             QString::fromUtf8(c.adicional),
             double(c.folio) * 1.5,
             c.folio % 2 == 1 ? QStringLiteral("S") : QStringLiteral("N"),
             QStringLiteral("2024-0%1-15").arg(c.folio)});
    }
    transaction.commit();
}

QByteArray DemoIdentidad::fotoCandidato()
{
    // A 1 x 1 PNG picture of one purple pixel.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
        0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xC8, 0xD2, 0x99, 0x08, 0x00, 0x02, 0x2B, 0x01, 0x28, 0xE2, 0xBC, 0x54,
        0x67, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    return QByteArray(reinterpret_cast<const char *>(png), int(sizeof(png)));
}

} // namespace cardo
