/*
 * Writes a fixed list of tool deliveries into KAR_TOOL, placing the months and days of the list in
 * the year received. A delivery with an end month is stored as returned, the others as still held.
 * Any row already in the table stops the fill, and the whole list is committed at once.
 */
#include "appserver/recursos/demo_herramientas.h"

#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"

#include <QDate>
#include <QVariant>

namespace cardo {

namespace {

// Texts that do not apply are "" and not nullptr, because demoHerrTexto reads the first character
// without testing the pointer.
struct DemoHerramientaFila
{
    int empleado;
    const char *herramienta;
    int mes;
    int dia;
    const char *referencia;
    const char *talla;
    const char *comentario;
    // Returned on this month and day of the same year with the reason; 0: still held.
    int mesFin;
    int diaFin;
    const char *motivo;
};

const DemoHerramientaFila kDemoHerramientas[] = {
    {1, "CASCO", 1, 9, "C-001", "", "Casco de seguridad", 0, 0, ""},
    {1, "BOTAS", 1, 9, "", "27", "Botas con casquillo", 0, 0, ""},
    {1, "LENTES", 3, 2, "", "", "", 6, 15, "DESG"},
    {2, "UNIF", 2, 1, "U-014", "M", "Dos juegos", 0, 0, ""},
    {2, "LENTES", 2, 1, "", "", "", 0, 0, ""},
    {3, "TALADR", 4, 20, "T-003", "", "Taladro inalámbrico", 0, 0, ""},
    {3, "GUANTE", 4, 20, "", "G", "", 7, 1, "DESG"},
    {5, "CASCO", 5, 6, "C-002", "", "", 0, 0, ""},
    {8, "BOTAS", 2, 14, "", "28", "", 8, 30, "EXTRAV"},
    {8, "UNIF", 2, 14, "U-020", "G", "", 0, 0, ""},
};

// Turns "" into a database null, so an absent size, comment or reason is not stored as empty text.
// The reference does not pass through here and stays an empty string.
QVariant demoHerrTexto(const char *texto)
{
    return *texto == '\0' ? QVariant() : QVariant(QString::fromUtf8(texto));
}

} // namespace

void DemoHerramientas::llena(ServerStorage &storage, const QString &codigo, int year)
{
    const QSqlDatabase base = storage.empresa(codigo);
    if (sqlScalar(base, QStringLiteral("SELECT COUNT(*) FROM KAR_TOOL")).toInt() > 0) {
        return;
    }
    SqlTransaction transaction(base);
    for (const DemoHerramientaFila &f : kDemoHerramientas) {
        // The end month alone decides active flag and end date. The glasses of employee 1, with 6
        // and 15, get 'N' and 15 June; the helmet, with 0, gets 'S' and a null date.
        const bool regreso = f.mesFin != 0;
        sqlExec(
            base,
            QStringLiteral("INSERT INTO KAR_TOOL (CB_CODIGO, TO_CODIGO, KT_FEC_INI, KT_REFEREN, KT_TALLA, "
                           "KT_COMENTA, KT_ACTIVO, KT_FEC_FIN, KT_MOT_FIN, US_CODIGO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {f.empleado, QString::fromLatin1(f.herramienta), QDate(year, f.mes, f.dia),
             QString::fromUtf8(f.referencia), demoHerrTexto(f.talla), demoHerrTexto(f.comentario),
             regreso ? QStringLiteral("N") : QStringLiteral("S"),
             regreso ? QVariant(QDate(year, f.mesFin, f.diaFin)) : QVariant(), demoHerrTexto(f.motivo)});
    }
    transaction.commit();
}

} // namespace cardo
