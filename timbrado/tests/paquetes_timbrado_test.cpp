/*
 * Checks how receipts and their detail rows are cut into XML requests. Each packaging test fills
 * in-memory data sets with llena, wraps the detail ones as sections, hands everything to
 * construyePaquetesTimbrado with the package size as last argument, and compares the requests or
 * the error text. Sections hold the address of their data set, so the data sets must outlive the
 * call. The closing test covers the attribute text of the period and the frequency mapping.
 */
#include "timbrado/paquetes_timbrado.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// The wrapper texts break lines with "\n\r" while the sections expected below end in "\r\n". The
// comparisons are exact, so neither order can be swapped.
const QString kPaqueteEncabezado = QStringLiteral("<CUENTA_ID>1</CUENTA_ID>\n\r");
const QString kPaquetePeriodo = QStringLiteral("<PERIODO  Year=\"2026\" >\n\r");

// A report column as its title and type. It holds no field name because llena makes one up.
struct Columna
{
    const char *etiqueta;
    FieldType tipo;
};

// A data set labelled as a report's result, with its rows in the order given.
void llena(ClientDataSet &ds, const std::vector<Columna> &columnas,
           const std::vector<std::vector<QVariant>> &filas)
{
    // Fields are called C0, C1 and so on, so a column such as Numero can be found only through its
    // display label.
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        ds.addFieldDef({.name = QStringLiteral("C%1").arg(i),
                        .type = columnas[i].tipo,
                        .size = columnas[i].tipo == FieldType::String ? 40 : 0});
    }
    ds.createDataSet();
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        // The titles are read as UTF-8 because some carry accents, such as "Núm. Días".
        ds.fieldAt(int(i)).setDisplayLabel(QString::fromUtf8(columnas[i].etiqueta));
    }
    for (const auto &fila : filas) {
        ds.append();
        // The loop follows the row's values, so a row may be shorter than the columns but never
        // longer.
        for (std::size_t i = 0; i < fila.size(); ++i) {
            // Text is stored as text and everything else goes through double, so the integer 5
            // reaches an Integer field as 5.0. A value that cannot be converted would become 0.
            if (fila[i].typeId() == QMetaType::QString) {
                ds.fieldAt(int(i)).setAsString(fila[i].toString());
            } else {
                ds.fieldAt(int(i)).setAsFloat(fila[i].toDouble());
            }
        }
        ds.post();
    }
}

// A section whose rows are left out when its data set is empty; the concept detail never is.
SeccionPaquete seccion(ClientDataSet &ds, const char *lista, const char *elemento, const char16_t *reporte,
                       std::optional<QStringList> enteros)
{
    // Leaving enteros out is what marks the concept detail. An empty list would not do it, since
    // it still counts as a value.
    const bool detalle = enteros == std::nullopt;
    // The members are filled by position, and the last two flags are always opposites: true, false
    // for the detail and false, true for the other sections.
    return {&ds,
            QString::fromLatin1(lista),
            QString::fromLatin1(elemento),
            QString::fromUtf16(reporte),
            enteros,
            detalle,
            !detalle};
}

SeccionPaquete detalle(ClientDataSet &ds)
{
    // With no list of whole-number attributes the amounts keep two decimals, as in Monto="20.00".
    return seccion(ds, "MONTOS", "MONTO", kReporteDetalleTimbrado, std::nullopt);
}

SeccionPaquete incapacidades(ClientDataSet &ds)
{
    // Tipo is listed although its column holds text, and the text passes through unchanged: "01"
    // stays "01". Dias is a number, so 2.6 comes out as 3.
    return seccion(ds, "INCAPACIDADES", "INCAPACIDAD", kReporteIncapacidadesTimbrado,
                   QStringList{QStringLiteral("Tipo"), QStringLiteral("Dias"), QStringLiteral("Numero")});
}

SeccionPaquete extras(ClientDataSet &ds)
{
    // HorasDoble is spelled as the attribute, without the blank that the title "Horas Doble" has.
    return seccion(ds, "EXTRAS", "EXTRA", kReporteTiempoExtraTimbrado,
                   QStringList{QStringLiteral("HorasDoble"), QStringLiteral("Numero")});
}

SeccionPaquete subContratos(ClientDataSet &ds)
{
    // Listing Tiempo turns 40 into "40" instead of "40.00".
    return seccion(ds, "SUBCONTRATOS", "SUBCONTRATO", kReporteSubContratosTimbrado,
                   QStringList{QStringLiteral("Numero"), QStringLiteral("Tiempo")});
}

// The numbers of the rows of one element in a request, in their order.
QStringList numeros(const QString &peticion, const QString &elemento)
{
    QStringList lista;
    // The blank after the element name keeps a search for NOMINA from matching the enclosing
    // NOMINAS tag, and [^>]* keeps the match inside one tag. Case is ignored because the attribute
    // follows a title that may be written NUMERO.
    const QRegularExpression re(QStringLiteral("<%1 [^>]*Numero=\"(\\d+)\"").arg(elemento),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(peticion); it.hasNext();) {
        lista << it.next().captured(1);
    }
    return lista;
}

} // namespace

TEST(PaquetesTimbrado, eachPackageCarriesTheRowsOfItsOwnReceiptsWhateverTheirOrder)
{
    // Receipts and details out of order; a detail row of class 0 and one of an employee with no
    // receipt go nowhere; the values need escaping.
    ClientDataSet recibos;
    llena(recibos, {{"Numero", FieldType::Integer}, {"Nombre", FieldType::String}},
          {{5, QStringLiteral("Ana & Luis")}, {2, QStringLiteral("<Beto>")}, {9, QStringLiteral("Ciro")}});
    ClientDataSet montos;
    llena(montos,
          {{"Numero", FieldType::Integer}, {"Clase", FieldType::Integer}, {"Monto", FieldType::Float}},
          {{9, 1, 90.5}, {2, 1, 20}, {5, 0, 1}, {7, 1, 70}, {5, 2, 50}, {2, 2, 21}});
    ClientDataSet incap;
    llena(incap, {{"Numero", FieldType::Integer}, {"Dias", FieldType::Float}, {"Tipo", FieldType::String}},
          {{9, 2.6, QStringLiteral("01")}, {5, 1, QStringLiteral("02")}});
    ClientDataSet sinExtras;
    // No rows in the whole run, so neither package may contain an EXTRAS element, not even an
    // empty one.
    llena(sinExtras, {{"Numero", FieldType::Integer}, {"Horas Doble", FieldType::Float}}, {});
    ClientDataSet subs;
    // Only receipt 2 has a row here, so the second package is expected to carry an empty
    // SUBCONTRATOS element. That differs from a data set without rows, whose element is left out.
    llena(subs, {{"Numero", FieldType::Integer}, {"RFC", FieldType::String}, {"Tiempo", FieldType::Float}},
          {{2, QStringLiteral("A&B<C>"), 40}});

    // Packages of two follow the order of the receipts: 5 and 2 go in the first, 9 in the second.
    const PaquetesTimbrado p = construyePaquetesTimbrado(
        kPaqueteEncabezado, kPaquetePeriodo, recibos,
        {detalle(montos), incapacidades(incap), extras(sinExtras), subContratos(subs)}, 2);
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const QString inicio = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\r"
                                          "<PROCESS>\n\r<CUENTA_ID>1</CUENTA_ID>\n\r<DATA>\n\r"
                                          "<PERIODO  Year=\"2026\" >\n\r");
    const QString fin = QStringLiteral("</PERIODO>\n\r</DATA>\n\r</PROCESS>\n\r");
    // Inside a package the detail keeps the order of its own data set, not that of the receipts.
    // Of the six montos rows, 5/0 and 7/1 drop out, 2/1, 5/2 and 2/2 go to the first package in
    // that order, and 9/1 goes to the second.
    EXPECT_EQ(
        p.peticiones,
        (QStringList{
            inicio +
                QStringLiteral(
                    "<NOMINAS><NOMINA Numero=\"5\" Nombre=\"Ana &amp; Luis\"/>"
                    "<NOMINA Numero=\"2\" Nombre=\"&lt;Beto&gt;\"/></NOMINAS>\r\n"
                    "<MONTOS><MONTO Numero=\"2\" Clase=\"1\" Monto=\"20.00\"/><MONTO Numero=\"5\" "
                    "Clase=\"2\" Monto=\"50.00\"/><MONTO Numero=\"2\" Clase=\"2\" "
                    "Monto=\"21.00\"/></MONTOS>\r\n"
                    "<INCAPACIDADES><INCAPACIDAD Numero=\"5\" Dias=\"1\" Tipo=\"02\"/></INCAPACIDADES>\r\n"
                    "<SUBCONTRATOS><SUBCONTRATO Numero=\"2\" RFC=\"A&amp;B&lt;C&gt;\" Tiempo=\"40\"/>"
                    "</SUBCONTRATOS>\r\n") +
                fin,
            inicio +
                QStringLiteral("<NOMINAS><NOMINA Numero=\"9\" Nombre=\"Ciro\"/></NOMINAS>\r\n"
                               "<MONTOS><MONTO Numero=\"9\" Clase=\"1\" Monto=\"90.50\"/></MONTOS>\r\n"
                               "<INCAPACIDADES><INCAPACIDAD Numero=\"9\" Dias=\"3\" Tipo=\"01\"/>"
                               "</INCAPACIDADES>\r\n"
                               "<SUBCONTRATOS/>\r\n") +
                fin,
        }));
}

TEST(PaquetesTimbrado, everyReceiptAndDetailRowGoesInExactlyOnePackage)
{
    // 250 receipts in shuffled order, three detail rows each, shuffled apart from them.
    std::mt19937 azar(7);
    std::vector<int> orden(250);
    std::iota(orden.begin(), orden.end(), 1);
    // The same seed may give another order with another standard library, so the checks below do
    // not depend on any particular order.
    std::shuffle(orden.begin(), orden.end(), azar);
    std::vector<std::vector<QVariant>> filasRecibos;
    std::vector<std::vector<QVariant>> filasDetalle;
    for (const int n : orden) {
        filasRecibos.push_back({n});
        for (int k = 1; k <= 3; ++k) {
            // The second value is the class and runs from 1 to 3. None is 0, so all 750 rows must
            // turn up.
            filasDetalle.push_back({n, k});
        }
    }
    std::shuffle(filasDetalle.begin(), filasDetalle.end(), azar);
    ClientDataSet recibos;
    llena(recibos, {{"Numero", FieldType::Integer}}, filasRecibos);
    ClientDataSet montos;
    // These titles differ from Numero and Clase in case only, and the run must still find both
    // columns.
    llena(montos, {{"NUMERO", FieldType::Integer}, {"clase", FieldType::Integer}}, filasDetalle);

    const PaquetesTimbrado p =
        construyePaquetesTimbrado(kPaqueteEncabezado, kPaquetePeriodo, recibos, {detalle(montos)}, 100);
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    QStringList tamanos;
    // Receipts seen in any package so far. It lives outside the loop so that a repeat across
    // packages is noticed.
    QSet<QString> vistos;
    for (const QString &peticion : p.peticiones) {
        const QStringList propios = numeros(peticion, QStringLiteral("NOMINA"));
        tamanos << QString::number(propios.size());
        QStringList esperados;
        for (const QString &n : propios) {
            // Each receipt has three detail rows, so its number is expected three times: receipt 7
            // gives 7, 7, 7.
            esperados << n << n << n;
            EXPECT_FALSE(vistos.contains(n)) << "receipt " << n.toStdString() << " in two packages";
            vistos.insert(n);
        }
        QStringList detalleVisto = numeros(peticion, QStringLiteral("MONTO"));
        // Both lists are sorted as text, which puts "10" before "9". That does no harm, as only
        // equal contents matter, and a missing, foreign or repeated row still makes them differ.
        esperados.sort();
        detalleVisto.sort();
        EXPECT_EQ(detalleVisto, esperados) << "the detail of exactly the package's receipts";
    }
    // 250 receipts in packages of 100 leave a last one of 50.
    EXPECT_EQ(tamanos.join(u','), QStringLiteral("100,100,50"));
    // Together with the check for repeats, 250 distinct numbers mean that no receipt was lost.
    EXPECT_EQ(vistos.size(), 250);

    ClientDataSet vacio;
    // Without receipts there is nothing to send, so the list of requests is empty rather than
    // holding an empty package.
    llena(vacio, {{"Numero", FieldType::Integer}}, {});
    EXPECT_TRUE(
        construyePaquetesTimbrado(kPaqueteEncabezado, kPaquetePeriodo, vacio, {}, 100).peticiones.isEmpty());
}

TEST(PaquetesTimbrado, aRunThatCannotBeBuiltWholeGivesNoRequestAndSaysWhy)
{
    ClientDataSet recibos;
    llena(recibos, {{"Numero", FieldType::Integer}}, {{1}, {2}, {3}});
    ClientDataSet sinNumero;
    // The employee column is titled Empleado, so the required Numero is missing. The same two rows
    // would otherwise be valid receipts.
    llena(sinNumero, {{"Empleado", FieldType::Integer}}, {{1}, {2}});
    ClientDataSet duplicados;
    // The repeated 1 is not next to the first one, so comparing neighbouring rows would not find
    // it.
    llena(duplicados, {{"Numero", FieldType::Integer}}, {{1}, {2}, {1}});
    ClientDataSet montosSinClase;
    llena(montosSinClase, {{"Numero", FieldType::Integer}, {"Monto", FieldType::Float}}, {{1, 5}});
    ClientDataSet incapSinNumero;
    llena(incapSinNumero, {{"Empleado", FieldType::Integer}, {"Dias", FieldType::Float}}, {{1, 5}});
    ClientDataSet dosTitulos;
    // Both titles shrink to NumDias once the accent, the dot and the blank are gone. An XML
    // element cannot hold the same attribute twice.
    llena(dosTitulos,
          {{"Numero", FieldType::Integer}, {"Núm. Días", FieldType::Float}, {"Num Dias", FieldType::Float}},
          {{1, 1, 1}});
    // Beginning shared by the three missing-column messages; each case adds the column and the
    // report it was looked for in.
    const QString sinCampo = QStringLiteral(
        "No fue posible generar la información hacia el Sistema de Timbrado debido a que el campo ");
    // Each case points to data sets declared above and gives the exact message expected. All but
    // the first and fourth cases use sound receipts, so there only the section can stop the run.
    const struct
    {
        const char *caso;
        ClientDataSet *recibos;
        std::vector<SeccionPaquete> secciones;
        QString error;
    } casos[] = {
        {"receipts without a number",
         &sinNumero,
         {},
         sinCampo + QStringLiteral("Numero no está definido en el reporte 1.2 Timbrado de nómina")},
        {"detail without a class",
         &recibos,
         {detalle(montosSinClase)},
         sinCampo + QStringLiteral("Clase no está definido en el reporte 1.2 Timbrado detalle concepto")},
        {"disabilities without a number",
         &recibos,
         {incapacidades(incapSinNumero)},
         sinCampo + QStringLiteral("Numero no está definido en el reporte 1.2 Timbrado incapacidades")},
        {"one employee with two receipts",
         &duplicados,
         {},
         QStringLiteral(
             "No hay información respecto a las nóminas seleccionadas el empleado 1 tiene dos recibos "
             "en el reporte 1.2 Timbrado de nómina.")},
        {"two titles of one attribute",
         &recibos,
         {incapacidades(dosTitulos)},
         QStringLiteral(
             "No hay información respecto a las nóminas seleccionadas INCAPACIDADES: las columnas "
             "\"Núm. Días\" y \"Num Dias\" dan el mismo atributo XML \"NumDias\"; cambie el título de "
             "una de ellas.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // With size 2 the three rows of recibos would need two packages, so an error must also
        // discard any package already built.
        const PaquetesTimbrado p =
            construyePaquetesTimbrado(kPaqueteEncabezado, kPaquetePeriodo, *c.recibos, c.secciones, 2);
        EXPECT_TRUE(p.peticiones.isEmpty()) << "no package of a run that stops";
        EXPECT_EQ(p.error, c.error);
    }
}

TEST(PaquetesTimbrado, thePeriodsExtraAttributesAndFrequency)
{
    // A description made only of blanks counts as none, so with both flags off and no original
    // period nothing is written.
    EXPECT_EQ(atributosPeriodoTimbrado(false, false, QStringLiteral("  "), std::nullopt), QString());
    // Quotes in the description are kept as &quot;. The three numbers of the original period come
    // out as year, type and number, and the doubled blanks belong to the expected text.
    EXPECT_EQ(atributosPeriodoTimbrado(true, true, QStringLiteral("Pago \"A&B\" <1>"),
                                       PeriodoOriginal{2025, 1, 52}),
              QStringLiteral(" Desglosar=\"1\" Prueba=\"1\" Descrip=\"Pago &quot;A&amp;B&quot; &lt;1&gt;\"  "
                             "OriginalYear=\"2025\" OriginalTipo=\"1\"  OriginalNumero=\"52\" "));
    // The result is not the argument itself: 11 gives 99 and 3 gives 4.
    EXPECT_EQ(frecuenciaTimbrado(11), 99);
    EXPECT_EQ(frecuenciaTimbrado(3), 4);
}

} // namespace cardo
