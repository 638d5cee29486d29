/*
 * Feeds small hand-written XML bodies to the readers of stamping, receipt and reconciliation
 * answers and compares what they fill in with one expected line of text. The helpers flatten a
 * RespuestaStruct, data sets included, into that line, and turn an Error into a line starting with
 * "error: ", so a table row can expect either outcome. Further tests add several packages into one
 * running total along two routes that must agree on nearly everything. The last one sends
 * reconciliation requests to a scripted service, where failures have to come back in the result
 * and not as exceptions.
 */
#include "timbrado/respuesta_timbrado.h"

#include "appserver/timbrado/servicio_timbrado.h"
#include "timbrado/conciliacion_timbrado.h"
#include "timbrado/timbres_fiscales_soap.h"

#include "foundation/cell_view.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/xml_document.h"

#include <gtest/gtest.h>

namespace cardo {

namespace {

// Puts the body under the RESPUESTA root, so a case writes just the children. A receipt case nests
// a second RESPUESTA in this one, because that is where its outcome attributes are.
QString respuesta(const char *cuerpo)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RESPUESTA>%1</RESPUESTA>")
        .arg(QString::fromUtf8(cuerpo));
}

// The rows of a data set as "a|b|c" joined by ";", or "-" for one never made.
QString filas(const DataSetCompartido &ds)
{
    // An inactive set prints "-", while an active one without rows prints nothing, so S[-] and S[]
    // are different results in the expected lines.
    if (!ds->isActive()) {
        return QStringLiteral("-");
    }
    QStringList renglones;
    for (int r = 0; r < ds->recordCount(); ++r) {
        QStringList valores;
        // Columns go by position, so the expected rows also pin the field order of each data set.
        // An empty last field still leaves its "|" behind.
        for (int f = 0; f < ds->fieldCount(); ++f) {
            valores << ds->fieldAt(f).cellAt(r).asString();
        }
        renglones << valores.join(u'|');
    }
    return renglones.join(u';');
}

// Flattens a stamping or cancellation answer. Each arg call fills the lowest-numbered markers
// still left, so the calls must keep the order of %1 to %17, and a new field in the middle means
// renumbering those after it.
QString leeTimbrado(const QString &texto, bool cancelacion = false)
{
    try {
        const RespuestaStruct r = leeRespuestaTimbrado(texto, cancelacion);
        const Resultado &s = r.resultado;
        // txId is printed as read and txIdi as a number, so an answer without an id gives
        // "tx=/0/". A last-record date still at its default DateTime prints as nothing, which is
        // why many lines end the log part with "log=0/".
        return QStringLiteral(
                   "tx=%1/%2/%3 errores=%4 trans=%5 cuantos=%6 eventos=[%7] saldo=%8 cancela=%9/%10/%11 "
                   "log=%12/%13 E[%14] A[%15] V[%16] F[%17]")
            .arg(s.txId)
            .arg(s.txIdi)
            .arg(s.txStatus)
            .arg(s.errores ? 1 : 0)
            .arg(int(r.transaccion))
            .arg(r.bitacora.cuantos, r.bitacora.eventos->join(u','), s.saldo)
            .arg(s.cancelarStatus)
            .arg(s.cancelarConteo)
            .arg(s.cancelarFacturasConteo)
            .arg(r.recolector.registrar ? 1 : 0)
            .arg(r.recolector.ultimoRegistro == DateTime()
                     ? QString()
                     : r.recolector.ultimoRegistro.toQDateTime().toString(Qt::ISODate),
                 filas(s.erroresDS), filas(s.avisosAdvertencias), filas(s.avisosInformativoErrorDS),
                 filas(s.facturasDS));
    } catch (const Error &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

// Flattens a receipt answer. conEmails decides whether the set of receipts without e-mail is made
// at all: with false it stays inactive and prints S[-].
QString leeRecibos(const QString &texto, bool conEmails)
{
    try {
        const RespuestaStruct r = leeRespuestaRecibos(texto, conEmails);
        const Resultado &s = r.resultado;
        return QStringLiteral("tx=%1/%2 errores=%3 trans=%4 eventos=[%5] archivos=%6,%7,%8,%9 emails=%10/%11 "
                              "E[%12] S[%13]")
            .arg(s.txId, s.txStatus)
            .arg(s.errores ? 1 : 0)
            .arg(int(r.transaccion))
            .arg(r.bitacora.eventos->join(u','), s.archivoUrl, s.archivoNombre1, s.archivoUrl2,
                 s.archivoNombre2)
            .arg(s.recibos)
            .arg(s.sinEmail)
            .arg(filas(s.erroresDS), filas(s.sinEmailDS));
    } catch (const Error &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

} // namespace

// One reader serves stamping and cancellation, and the flag shows as trans=6 in place of 5. Error
// rows are Orden|ErrorID|NominaNumero|Descripcion|Detalle|URL. A log event is added after them in
// the same shape, with receipt 0 and no URL, so event 40 becomes 1|40|0|Uno|d1| in the first case.
TEST(RespuestaTimbrado, readsStampingAnswersIntoRowsFlagsAndTransaction)
{
    // errores follows the RESULTADO attribute and not the rows: the first case says "false" and
    // reads 0 in spite of three error rows. The value "si" reads 1, and so does a RESULTADO
    // without the attribute, while an answer with no RESULTADO keeps the default 0.
    const struct
    {
        // In a row, a missing or blank number reads as 0 and a missing text as empty: the ERROR
        // with just a blank ErrorID and Descripcion "g" gives 0|0|0|g||. Its neighbours are
        // complete, one with the attributes reversed, so a value carried over from another row
        // would show.
        const char *cuerpo;
        bool cancelacion;
        // A repeated SALDO_ACTUAL keeps the last, so 10 then 8 gives 8. Invoice rows are
        // Numero|Nombre|FacturaSello|FacturaUUID|FacturaID|CURP, whatever the order of the
        // attributes. Conteo is read apart from the rows: 3 without any FACTURA child gives a
        // count of 3 and F[].
        const char *lectura;
    } casos[] = {
        // The error first, then the two events as errors of receipt 0.
        {"<BITACORA Cuantos=\"2\"><EVENTO Orden=\"1\" ID=\"40\" Detalle=\"d1\">Uno</EVENTO>"
         "<EVENTO Orden=\"2\" ID=\"41\">Dos</EVENTO></BITACORA>"
         "<RESULTADO TX_ID=\"77\" TX_STATUS=\"1\" Errores=\"false\"/>"
         "<SALIDA><ERRORES><ERROR Orden=\"5\" ErrorID=\"9\" NominaNumero=\"1001\" Descripcion=\"Sin RFC\" "
         "Detalle=\"det\" URL=\"u\"/></ERRORES><SALDO_ACTUAL>10</SALDO_ACTUAL><SALDO_ACTUAL>8</SALDO_ACTUAL>"
         "<LOG Registrar=\"1\" UltimoRegistro=\"2024-03-05T10:20:30\"/></SALIDA>",
         false,
         "tx=77/77/1 errores=0 trans=5 cuantos=2 eventos=[Uno,Dos] saldo=8 cancela=0/0/0 "
         "log=1/2024-03-05T10:20:30 E[5|9|1001|Sin RFC|det|u;1|40|0|Uno|d1|;2|41|0|Dos||] A[] V[] F[]"},
        // Notices of type 1 are skipped; warnings and invoices one row each.
        {"<BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"3\" Errores=\"si\"/>"
         "<SALIDA><ADVERTENCIAS><ADVERTENCIA Orden=\"1\" ErrorID=\"2\" NominaNumero=\"7\" Resumen=\"r\" "
         "Detalle=\"d\" URL=\"x\"/></ADVERTENCIAS><AVISOS><AVISO TipoAvisoID=\"1\" AviCteID=\"5\"/>"
         "<AVISO TipoAvisoID=\"2\" AviCteID=\"6\" TipoAvisoClase=\"3\" AvisoResumen=\"ar\" "
         "AvisoDetalle=\"ad\" "
         "AvisoURL=\"au\"/></AVISOS><FACTURAS Conteo=\"1\"><FACTURA Numero=\"7\" Nombre=\"Ana\" "
         "FacturaID=\"55\" "
         "FacturaSello=\"s\" FacturaUUID=\"U-1\" CURP=\"C1\"/></FACTURAS></SALIDA>",
         false,
         "tx=3/3/ errores=1 trans=5 cuantos=0 eventos=[] saldo= cancela=0/0/1 log=0/ E[] A[1|2|7|r|d|x] "
         "V[6|3|ar|ad|au] F[7|Ana|s|U-1|55|C1]"},
        // Cancellation: status and counts; no RESULTADO leaves the outcome at its defaults.
        {"<BITACORA/><SALIDA><STATUS>2</STATUS><CONTEO>14</CONTEO><FACTURAS Conteo=\"3\"/></SALIDA>", true,
         "tx=/0/ errores=0 trans=6 cuantos= eventos=[] saldo= cancela=2/14/3 log=0/ E[] A[] V[] F[]"},
        // Each row's attributes in their own order, some missing or blank.
        {"<BITACORA/><RESULTADO TX_ID=\"4\"/><SALIDA><ERRORES>"
         "<ERROR Orden=\"1\" ErrorID=\"2\" NominaNumero=\"3\" Descripcion=\"a\" Detalle=\"b\" URL=\"c\"/>"
         "<ERROR URL=\"f\" Detalle=\"e\" Descripcion=\"d\" NominaNumero=\"6\" ErrorID=\"5\" Orden=\"4\"/>"
         "<ERROR ErrorID=\" \" Descripcion=\"g\"/>"
         "<ERROR Orden=\"7\" ErrorID=\"8\" NominaNumero=\"9\" Descripcion=\"h\" Detalle=\"i\" URL=\"j\"/>"
         "</ERRORES></SALIDA>",
         false,
         "tx=4/4/ errores=1 trans=5 cuantos= eventos=[] saldo= cancela=0/0/0 log=0/ "
         "E[1|2|3|a|b|c;4|5|6|d|e|f;0|0|0|g||;7|8|9|h|i|j] A[] V[] F[]"},
        {"<BITACORA/><RESULTADO TX_ID=\"1\"/>", false,
         "tx=1/1/ errores=1 trans=5 cuantos= eventos=[] saldo= cancela=0/0/0 log=0/ E[] A[] V[] F[]"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuerpo);
        EXPECT_EQ(leeTimbrado(respuesta(c.cuerpo), c.cancelacion), QString::fromUtf8(c.lectura));
    }
}

// The outcome of a receipt answer is read from the nested RESPUESTA element, not from RESULTADO.
// Error rows stop at Detalle here, so the URL "z" of the first case appears nowhere in its line.
TEST(RespuestaTimbrado, readsReceiptAnswersWithTheirFilesAndReceiptsWithoutEmail)
{
    // The result has room for two files. The first ARCHIVO fills the first pair and a later one
    // overwrites the second, so u1, u2, u3 leaves u1 and u3.
    const struct
    {
        const char *cuerpo;
        bool conEmails;
        // Without an outcome element the log decides errores in these cases: an empty one, or one
        // holding just a line break and spaces, gives 0, while the child X gives 1 even though it
        // is no EVENTO and no event is listed.
        const char *lectura;
    } casos[] = {
        {"<BITACORA Cuantos=\"1\"><EVENTO>Aviso</EVENTO></BITACORA>"
         "<RESPUESTA TX_ID=\"12\" TX_STATUS=\"1\" Errores=\"false\"/>"
         "<SALIDA><ERRORES><ERROR Orden=\"1\" ErrorID=\"2\" NominaNumero=\"3\" Descripcion=\"x\" "
         "Detalle=\"y\" "
         "URL=\"z\"/></ERRORES><ARCHIVO Url=\"u1\" Nombre=\"n1\"/><ARCHIVO Url=\"u2\" Nombre=\"n2\"/>"
         "<ARCHIVO Url=\"u3\" Nombre=\"n3\"/><EMAILS Recibos=\"9\" SinEmail=\"2\"><SINEMAIL>"
         "<NOMINA Numero=\"4\" Nombre=\"Luis\"/><NOMINA Numero=\"5\" "
         "Nombre=\"Eva\"/></SINEMAIL></EMAILS></SALIDA>",
         true,
         "tx=12/1 errores=0 trans=7 eventos=[Aviso] archivos=u1,n1,u3,n3 emails=9/2 E[1|2|3|x|y] "
         "S[4|Luis;5|Eva]"},
        // SinEmail 0: the list stays empty, whatever it carries.
        {"<BITACORA/><SALIDA><EMAILS Recibos=\"9\" SinEmail=\"0\"><SINEMAIL><NOMINA Numero=\"4\"/></SINEMAIL>"
         "</EMAILS></SALIDA>",
         true, "tx=/ errores=0 trans=7 eventos=[] archivos=,,, emails=9/0 E[] S[]"},
        // An empty log written over several lines holds no event.
        {"<BITACORA Cuantos=\"0\">\n      </BITACORA><SALIDA/>", false,
         "tx=/ errores=0 trans=7 eventos=[] archivos=,,, emails=0/0 E[] S[-]"},
        {"<BITACORA><X/></BITACORA><SALIDA><ARCHIVO Url=\"u1\" Nombre=\"n1\"/></SALIDA>", false,
         "tx=/ errores=1 trans=7 eventos=[] archivos=u1,n1,, emails=0/0 E[] S[-]"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuerpo);
        EXPECT_EQ(leeRecibos(respuesta(c.cuerpo), c.conEmails), QString::fromUtf8(c.lectura));
    }
}

// Stamping and receipt readers must refuse the same texts with the same messages. The last text
// breaks off after two complete ERROR rows, so rows already read do not make a cut answer
// acceptable.
TEST(RespuestaTimbrado, aBrokenAnswerIsAClearErrorAndNoRecord)
{
    const struct
    {
        // The case with the bad TX_ID carries it in both RESULTADO and RESPUESTA, since each
        // reader takes its id from a different one of them.
        QString texto;
        // The opening words of the message. What comes after them, such as the text following
        // TX_ID, is left open by the comparison.
        const char *error;
    } casos[] = {
        {QStringLiteral("<RESPUESTA><BITACORA>"),
         "error: La respuesta del Sistema de Timbrado no es un documento XML"},
        {QString(), "error: La respuesta del Sistema de Timbrado no es un documento XML"},
        {QStringLiteral("<OTRA><BITACORA/></OTRA>"), "error: La respuesta del Sistema de Timbrado no es un "
                                                     "documento RESPUESTA (su elemento raíz es OTRA)."},
        {respuesta("<RESULTADO TX_ID=\"1\"/>"),
         "error: La respuesta del Sistema de Timbrado no trae su BITACORA."},
        {respuesta("<BITACORA/><RESULTADO TX_ID=\"uno\"/><RESPUESTA TX_ID=\"uno\"/>"),
         "error: 'uno' no es un valor entero válido (TX_ID"},
        {respuesta(
             "<BITACORA/><SALIDA><ERRORES><ERROR Orden=\"1\"/><ERROR Orden=\"2\"/></ERRORES></SALIDA><BITA"),
         "error: La respuesta del Sistema de Timbrado no es un documento XML"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_TRUE(leeTimbrado(c.texto).startsWith(QString::fromUtf8(c.error)))
            << leeTimbrado(c.texto).toStdString();
        EXPECT_TRUE(leeRecibos(c.texto, true).startsWith(QString::fromUtf8(c.error)));
    }
}

// Adds first, second and first again, once from structures already read and once straight from the
// text. Lists grow in package order, the balance is replaced by the latest one, and errores stays
// set once a package has set it.
TEST(RespuestaTimbrado, accumulatesPackagesIntoTheRunsTotal)
{
    const QString textoPrimero = respuesta(
        "<BITACORA><EVENTO Orden=\"1\" ID=\"2\">e1</EVENTO></BITACORA>"
        "<RESULTADO TX_ID=\"1\" Errores=\"false\"/><SALIDA><SALDO_ACTUAL>90</SALDO_ACTUAL>"
        "<FACTURAS><FACTURA Numero=\"1\" Nombre=\"A\" FacturaID=\"11\" FacturaUUID=\"U1\"/></FACTURAS>"
        "<ADVERTENCIAS><ADVERTENCIA Orden=\"1\" NominaNumero=\"1\" Resumen=\"ojo\"/></ADVERTENCIAS>"
        "<AVISOS><AVISO TipoAvisoID=\"1\" AvisoResumen=\"del sistema\"/><AVISO TipoAvisoID=\"2\" "
        "AviCteID=\"7\" "
        "AvisoResumen=\"saldo\"/></AVISOS></SALIDA>");
    // This package has an error and an invoice but no warning, notice or event, so two warnings
    // and two events are expected from the three additions.
    const QString textoSegundo = respuesta(
        "<BITACORA/><RESULTADO TX_ID=\"2\" Errores=\"true\"/><SALIDA><SALDO_ACTUAL>80</SALDO_ACTUAL>"
        "<ERRORES><ERROR Orden=\"3\" ErrorID=\"4\" NominaNumero=\"2\" Descripcion=\"mal\" URL=\"u\"/>"
        "</ERRORES><FACTURAS><FACTURA Numero=\"3\" Nombre=\"C\" FacturaID=\"13\"/></FACTURAS></SALIDA>");
    RespuestaStruct primero = leeRespuestaTimbrado(textoPrimero, false);
    RespuestaStruct segundo = leeRespuestaTimbrado(textoSegundo, false);
    // The same packages read straight into a second total, and one the reader refuses on the way.
    RespuestaStruct total;
    RespuestaStruct directo;
    acumulaRespuesta(total, primero);
    acumulaRespuestaTimbrado(directo, textoPrimero);
    // The first package already adds an error row for its event e1, yet the flag stays down
    // because its RESULTADO says "false".
    EXPECT_FALSE(total.resultado.errores);
    EXPECT_FALSE(directo.resultado.errores);
    acumulaRespuesta(total, segundo);
    acumulaRespuestaTimbrado(directo, textoSegundo);
    EXPECT_TRUE(total.resultado.errores);
    // The event x stands before the bad TX_ID and invoice 9 after it. Neither is in the lists
    // checked below, so a refused package must leave the total as it found it, including parts
    // that come earlier in the text.
    EXPECT_THROW(acumulaRespuestaTimbrado(directo, respuesta("<BITACORA><EVENTO>x</EVENTO></BITACORA>"
                                                             "<RESULTADO TX_ID=\"uno\"/><SALIDA><FACTURAS>"
                                                             "<FACTURA Numero=\"9\"/></FACTURAS></SALIDA>")),
                 Error);
    // Repeating the first package shows three things at once: errores survives a package without
    // errors, the balance goes back from 80 to 90, and a repeated event, invoice or warning is
    // kept twice.
    acumulaRespuesta(total, primero);
    acumulaRespuestaTimbrado(directo, textoPrimero);
    // What both routes must agree on. The notices are compared separately below, because there the
    // two give different results.
    for (RespuestaStruct *t : {&total, &directo}) {
        SCOPED_TRACE(t == &total ? "from the packages" : "read straight into the total");
        EXPECT_TRUE(t->resultado.errores) << "a later package without errors keeps them";
        EXPECT_EQ(t->resultado.saldo, QStringLiteral("90"));
        EXPECT_EQ(t->bitacora.eventos->join(u','), QStringLiteral("e1,e1"));
        // Rows stand in the order of the packages: event e1, error "mal" and event e1 again. The
        // error had URL "u" when it was read, and its last column is empty in the total.
        EXPECT_EQ(filas(t->resultado.erroresDS), QStringLiteral("1|2|0|e1||;3|4|2|mal||;1|2|0|e1||"))
            << "the URL of an error stays with its package";
        EXPECT_EQ(filas(t->resultado.facturasDS), QStringLiteral("1|A||U1|11|;3|C|||13|;1|A||U1|11|"));
        EXPECT_EQ(filas(t->resultado.avisosAdvertencias), QStringLiteral("1|0|1|ojo||;1|0|1|ojo||"))
            << "every package's warnings";
    }
    EXPECT_EQ(filas(total.resultado.avisosInformativoErrorDS), QStringLiteral("7|0|saldo||;7|0|saldo||"))
        << "every package's notices but the system's own";
    EXPECT_EQ(filas(directo.resultado.avisosInformativoErrorDS), QStringLiteral("7|0|saldo||"))
        << "read into the total, a notice the run already holds is kept once";
    EXPECT_EQ(primero.resultado.facturasDS->recordCount(), 1) << "the package is left as it was";
}

// The chain is followed through each matching parent, not just the first: S/E finds a, b and c
// under two S elements, in document order, and textoNodos joins their texts with nothing between
// them. A chain without a match and a null starting node both give an empty list.
TEST(RespuestaTimbrado, selectsNodesByAChainOfChildNames)
{
    const auto doc =
        XmlDocument::parse(QStringLiteral("<R><S><E>a</E><E>b</E></S><S><E>c</E><F>x</F></S></R>"));
    EXPECT_EQ(seleccionaNodos(doc->root(), u"S/E").size(), 3u);
    EXPECT_EQ(textoNodos(doc->root(), u"S/E"), QStringLiteral("abc"));
    EXPECT_EQ(textoNodos(doc->root(), u"S/F"), QStringLiteral("x"));
    EXPECT_TRUE(seleccionaNodos(doc->root(), u"S/G").empty());
    EXPECT_TRUE(seleccionaNodos(nullptr, u"S").empty());
}

namespace {

// Reads the same text twice: leeRespuestaConciliacion gives the outcome, then leeSaldoMovimientos
// fills the balance and movement sets of c. An Error from either one replaces the whole line, so a
// good outcome does not show beside a bad balance.
QString leeConciliacion(const QString &texto)
{
    try {
        const RespuestaStruct r = leeRespuestaConciliacion(texto);
        RespuestaConciliacionTimbradoNomina c;
        leeSaldoMovimientos(texto, c);
        // S holds STATUS_DESC|SALDO_INI|CARGOS|ABONOS|SALDO_FIN. M holds one row for each MOV:
        // FechaHora|Descrip|RFC|Referencia|Cargo|Abono|Saldo.
        return QStringLiteral("tx=%1 errores=%2 trans=%3 eventos=[%4] nominas=%5 E[%6] S[%7] M[%8]")
            .arg(r.resultado.txId)
            .arg(r.resultado.errores ? 1 : 0)
            .arg(int(r.transaccion))
            .arg(r.bitacora.eventos->join(u','))
            .arg(r.resultado.totalNominasConciliadas)
            .arg(filas(r.resultado.erroresDS), filas(c.saldoDS), filas(c.detalleDS));
    } catch (const Error &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

} // namespace

// Balance and movements treat gaps differently. A missing or blank balance figure stays empty, as
// in AB||||, whereas a missing movement amount becomes 0 and a missing FechaHora prints as
// 30/Dic/1899.
TEST(RespuestaTimbrado, readsReconciliationAnswersWithTheirBalanceAndMovements)
{
    // STATUS_DESC decides whether there is a balance row: without it a SALDO_INI of 1 is not kept,
    // and given twice its texts are joined, A and B to AB. The payroll total is the number of
    // NOMINA elements, 3 in the first case.
    const struct
    {
        // An event is added after the ERROR rows as a row for receipt 0. Neither kind raises
        // errores, which stays 0 when there is no RESULTADO.
        const char *cuerpo;
        const char *lectura;
    } casos[] = {
        // Three payrolls, no errors; the balance and two movements.
        {"<BITACORA/><RESULTADO TX_ID=\"8\" Errores=\"false\"/><SALIDA><NOMINAS><NOMINA/><NOMINA/><NOMINA/>"
         "</NOMINAS><STATUS_DESC>Activa</STATUS_DESC><SALDO_INI>100</SALDO_INI><CARGOS>20</CARGOS>"
         "<ABONOS>5</ABONOS><SALDO_FIN>85</SALDO_FIN><MOVS><MOV FechaHora=\"2026-11-30T08:15:00\" "
         "Descrip=\"Timbrado\" RFC=\"GALM850412UY9\" Referencia=\"P-1\" Cargo=\"20\" Saldo=\"80\"/>"
         "<MOV Descrip=\"Compra\" Abono=\"5\" Saldo=\"85\"/></MOVS></SALIDA>",
         "tx=8 errores=0 trans=0 eventos=[] nominas=3 E[] S[Activa|100|20|5|85] "
         "M[30/Nov/2026 08:15:00|Timbrado|GALM850412UY9|P-1|20|0|80;30/Dic/1899|Compra|||0|5|85]"},
        // One event and no ERROR: one error row all the same.
        {"<BITACORA Cuantos=\"1\"><EVENTO Orden=\"1\" ID=\"40\" Detalle=\"d1\">Sin "
         "contrato</EVENTO></BITACORA>"
         "<SALIDA><ERRORES><ERROR Orden=\"2\" ErrorID=\"7\" NominaNumero=\"3\" Descripcion=\"x\" "
         "Detalle=\"y\" "
         "URL=\"u\"/></ERRORES></SALIDA>",
         "tx= errores=0 trans=0 eventos=[Sin contrato] nominas=0 E[2|7|3|x|y;1|40|0|Sin contrato|d1] S[] "
         "M[]"},
        // No status: no balance row, the movements all the same; a blank figure stays empty.
        {"<BITACORA/><SALIDA><SALDO_INI>1</SALDO_INI><MOVS><MOV Cargo=\"3\"/></MOVS></SALIDA>",
         "tx= errores=0 trans=0 eventos=[] nominas=0 E[] S[] M[30/Dic/1899||||3|0|0]"},
        {"<BITACORA/><SALIDA><STATUS_DESC>A</STATUS_DESC><STATUS_DESC>B</STATUS_DESC><CARGOS> </CARGOS>"
         "</SALIDA>",
         "tx= errores=0 trans=0 eventos=[] nominas=0 E[] S[AB||||] M[]"},
        {"<BITACORA/><SALIDA><STATUS_DESC>A</STATUS_DESC><SALDO_FIN>12x</SALDO_FIN></SALIDA>", "error: "},
        {"<SALIDA/>", "error: La respuesta del Sistema de Timbrado no trae su BITACORA."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cuerpo);
        const QString leido = leeConciliacion(respuesta(c.cuerpo));
        // Matching the start is enough, so the bad figure 12x can expect a bare "error: " and
        // leave the wording open. The readings are written out to their last bracket.
        EXPECT_TRUE(leido.startsWith(QString::fromUtf8(c.lectura))) << leido.toStdString();
    }
}

// Covers a call that is answered, one that is tried and fails, and one that is not sent.
// lHayRespuesta is true for the first alone, and sMensaje separates the others: no connectivity,
// no server, or empty when the connection itself is null.
TEST(RespuestaTimbrado, sendsAReconciliationAndNeverRaises)
{
    ServicioTimbrado servicio;
    int conexiones = 0;
    // Counts the connections asked for, so that a rejected address can be told apart from a call
    // that was made and failed.
    const ConectaTimbrado conecta = [&conexiones](const QString &endpoint) {
        ++conexiones;
        return std::make_shared<TimbresFiscalesSoap>(endpoint, nullptr);
    };
    const QString peticion = QStringLiteral("<PROCESS>\n\r<DATA/></PROCESS>\n\r");
    const QString op = QStringLiteral("ConciliarNominas");
    const QString buena = respuesta("<BITACORA/><SALIDA><NOMINAS><NOMINA/></NOMINAS><STATUS_DESC>Activa"
                                    "</STATUS_DESC><SALDO_FIN>7</SALDO_FIN></SALIDA>");
    servicio.programa(op, buena);
    RespuestaConciliacionTimbradoNomina r = enviaConciliacionNominas(peticion, servicio.endpoint(), conecta);
    EXPECT_TRUE(r.lHayRespuesta);
    EXPECT_EQ(r.sMensaje, QString());
    // The answer is kept word for word beside the structures read from it.
    EXPECT_EQ(r.respuestaXML, buena);
    EXPECT_EQ(r.respuesta.transaccion, TipoTransaccion::tcConsultarEmpleadosConciliar);
    EXPECT_EQ(r.respuesta.resultado.totalNominasConciliadas, 1);
    EXPECT_EQ(filas(r.saldoDS), QStringLiteral("Activa||||7"));
    ASSERT_EQ(servicio.cuentaPeticiones(op), 1);

    // The failures strike at different depths, in the call, in parsing and in converting a figure,
    // and all must give the same message. In the third STATUS_DESC is good and CARGOS is not, so a
    // balance row begun before the bad figure must not stay behind.
    const struct
    {
        const char *caso;
        ServicioTimbrado::Respuesta guion;
    } fallas[] = {
        {"a SOAP fault", {.falla = QStringLiteral("Caído")}},
        {"an answer that is no XML", {.texto = QStringLiteral("<RESPUESTA>")}},
        {"a figure that is no integer",
         {.texto = respuesta("<BITACORA/><SALIDA><STATUS_DESC>A</STATUS_DESC><CARGOS>x</CARGOS></SALIDA>")}},
    };
    for (const auto &f : fallas) {
        SCOPED_TRACE(f.caso);
        servicio.programa(op, f.guion);
        r = enviaConciliacionNominas(peticion, servicio.endpoint(), conecta);
        EXPECT_FALSE(r.lHayRespuesta);
        EXPECT_EQ(r.sMensaje, kConciliacionSinConectividad);
        // An inactive set passes as well as an empty one, so the check holds whether or not the
        // set had been made when the call failed.
        EXPECT_TRUE(r.saldoDS->isEmpty() || !r.saldoDS->isActive()) << "nothing half read";
    }

    const int antes = conexiones;
    // Two spaces count as no address, so a plain test for an empty string would not do.
    r = enviaConciliacionNominas(peticion, QStringLiteral("  "), conecta);
    EXPECT_FALSE(r.lHayRespuesta);
    EXPECT_EQ(r.sMensaje, kConciliacionSinServidor);
    EXPECT_EQ(conexiones, antes) << "no connection without an address";
    r = enviaConciliacionNominas(peticion, servicio.endpoint(), [](const QString &) { return nullptr; });
    EXPECT_FALSE(r.lHayRespuesta);
    EXPECT_EQ(r.sMensaje, QString());
    // One good request and three failed ones make 4, so neither the blank address nor the null
    // connection sent anything.
    EXPECT_EQ(servicio.cuentaPeticiones(op), 1 + int(std::size(fallas)));
    // The last request received is that of the third failure. Its first parameter must hold the
    // request's markup intact; the piece compared has no line break in it.
    EXPECT_TRUE(
        servicio.peticiones().back().parametros.front().second.contains(QStringLiteral("<DATA/></PROCESS>")));
}

} // namespace cardo
