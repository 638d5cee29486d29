/*
 * Fills in the personal data of a few demo employees from a fixed table, then gives a kiosk PIN to
 * those marked active. The EMPLEADO rows must exist beforehand, because the data goes in by
 * UPDATE; only KIOSCO_NIP gets new rows. Employee 1's street doubles as the marker that the fill
 * was done, and one transaction covers all the cards, so marker and data are committed together.
 */
#include "appserver/recursos/demo_expediente.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QCryptographicHash>

namespace cardo {

namespace {

// One card per employee. The texts are UTF-8 literals and go into their columns as written, dates
// included.
struct DemoFicha
{
    int numero;
    const char *calle;
    const char *numExt;
    const char *colonia;
    const char *codPost;
    const char *tel;
    const char *correo;
    const char *lugarNac;
    const char *edoCiv;
    const char *estudio;
    const char *escuela;
    const char *carrera;
    const char *idioma; // nullptr: speaks no other language
    const char *sangre;
    const char *residencia;
    // ISO year-month-day text. DemoComplementos later parses employee 1's date with Qt::ISODate to
    // compute the identifiers, and writes none if it does not parse.
    const char *nacimiento;
    const char *entidad;
};

const DemoFicha kDemoFichas[] = {
    {1, "Av. Constitución", "1450", "Centro", "64000", "81 8342 1100", "maria.garcia@correo.mx",
     "Monterrey, N.L.", "C", "LIC", "Universidad Autónoma de Nuevo León", "Contaduría Pública",
     "Inglés avanzado", "O +", "2008-03-01", "1985-04-12", "NL"},
    {2, "Calle Zaragoza", "305", "Obispado", "64060", "81 8123 4567", "jose.hernandez@correo.mx",
     "Saltillo, Coah.", "S", "PREP", "Colegio Ateneo Fuente", "", nullptr, "A +", "2015-09-15", "1992-11-03",
     "COA"},
    {3, "Río Nazas", "118", "Del Valle", "66220", "81 8356 7788", "ana.martinez@correo.mx", "Monterrey, N.L.",
     "U", "LIC", "Instituto Tecnológico de Monterrey", "Ingeniería Industrial", "Inglés intermedio", "B +",
     "2011-01-10", "1990-07-21", "NL"},
    {5, "Hidalgo", "820", "Mitras Centro", "64460", "81 8371 0022", "luis.perez@correo.mx", "Torreón, Coah.",
     "C", "SEC", "Escuela Secundaria Técnica 24", "", nullptr, "O -", "2001-06-01", "1979-02-28", "COA"},
    {8, "Av. Lázaro Cárdenas", "2400", "Valle Oriente", "66269", "81 8363 9090", "carmen.ramirez@correo.mx",
     "Guadalajara, Jal.", "D", "MAE", "Universidad de Guadalajara", "Administración de Empresas",
     "Francés básico", "AB +", "2018-02-20", "1983-12-05", "JAL"},
};

// A null pointer gives a null QString, while "" gives an empty one that is not null, so a missing
// language and an empty degree stay different values when bound.
QString demoExpedienteTexto(const char *texto)
{
    return texto != nullptr ? QString::fromUtf8(texto) : QString();
}

} // namespace

void DemoExpediente::llena(ServerStorage &storage, const QString &codigo)
{
    const QSqlDatabase base = storage.empresa(codigo);
    // A null street and an empty one both read as empty text, so either lets the fill go ahead.
    // The check matters most for the PINs: the updates could be repeated, but the inserts would be
    // issued a second time.
    if (!sqlScalar(base, QStringLiteral("SELECT CB_CALLE FROM EMPLEADO WHERE CB_CODIGO = 1"))
             .toString()
             .isEmpty()) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoFicha &f : kDemoFichas) {
        // Values bind by position, so this list must keep the order of the placeholders. The
        // language feeds two columns: card 1 gives CB_HABLA 'S' and its text, card 2 gives 'N' and
        // a null CB_IDIOMA.
        sqlExec(
            base,
            QStringLiteral(
                "UPDATE EMPLEADO SET CB_CALLE = ?, CB_NUM_EXT = ?, CB_COLONIA = ?, CB_CODPOST = ?, "
                "CB_CIUDAD = 'Monterrey', CB_ESTADO = 'NL', CB_MUNICIP = 'MTY', CB_TEL = ?, "
                "CB_E_MAIL = ?, CB_LUG_NAC = ?, CB_NACION = 'Mexicana', CB_EDO_CIV = ?, CB_ESTUDIO = ?, "
                "CB_ESCUELA = ?, CB_CARRERA = ?, CB_HABLA = ?, CB_IDIOMA = ?, CB_TSANGRE = ?, "
                "CB_FEC_RES = ?, CB_FEC_NAC = ?, CB_ENT_NAC = ?, CB_REGIMEN = 2, CB_CHECA = 'S', "
                "CB_CLINICA = '034' WHERE CB_CODIGO = ?"),
            {demoExpedienteTexto(f.calle), demoExpedienteTexto(f.numExt), demoExpedienteTexto(f.colonia),
             demoExpedienteTexto(f.codPost), demoExpedienteTexto(f.tel), demoExpedienteTexto(f.correo),
             demoExpedienteTexto(f.lugarNac), demoExpedienteTexto(f.edoCiv), demoExpedienteTexto(f.estudio),
             demoExpedienteTexto(f.escuela), demoExpedienteTexto(f.carrera),
             f.idioma != nullptr ? QStringLiteral("S") : QStringLiteral("N"), demoExpedienteTexto(f.idioma),
             demoExpedienteTexto(f.sangre), demoExpedienteTexto(f.residencia),
             demoExpedienteTexto(f.nacimiento), demoExpedienteTexto(f.entidad), f.numero});
        // The active employees signed in to the kiosk once: their PIN is kept as a salted hash.
        const bool activo =
            sqlScalar(base, QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = ?"), {f.numero})
                .toString() == QStringLiteral("S");
        if (activo) {
            // The salt differs by employee (demo1 for number 1) and is stored beside the hash,
            // since checking a PIN means hashing salt and PIN again in this same order, encoding
            // and hex form.
            const QString sal = QStringLiteral("demo%1").arg(f.numero);
            const QByteArray hash =
                QCryptographicHash::hash((sal + QStringLiteral("%1").arg(1000 + f.numero * 7)).toUtf8(),
                                         QCryptographicHash::Sha256)
                    .toHex();
            sqlExec(base,
                    QStringLiteral("INSERT INTO KIOSCO_NIP (CB_CODIGO, KN_SAL, KN_HASH) VALUES (?, ?, ?)"),
                    {f.numero, sal, QString::fromLatin1(hash)});
        }
    }
    transaction.commit();
}

} // namespace cardo
