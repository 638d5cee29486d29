/*
 * Checks how the rows of a data set become XML, with one element per row and one attribute per
 * titled column. Attribute names come from the display labels, not from the field names, so
 * armaDataSet sets both. The tests cover the format of each type, cutting a long data set into
 * pieces by moving its cursor, attributes rounded to whole numbers, and the error when two titles
 * collide.
 */
#include "timbrado/reportes_xml.h"

#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <QDate>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// A data set of the given fields (name, type, label) with rows of values.
void armaDataSet(ClientDataSet &ds,
                 const std::vector<std::tuple<const char *, FieldType, const char *>> &campos)
{
    for (const auto &[nombre, tipo, etiqueta] : campos) {
        ds.addFieldDef(
            {.name = QString::fromLatin1(nombre), .type = tipo, .size = tipo == FieldType::String ? 40 : 0});
    }
    ds.createDataSet();
    for (int i = 0; i < int(campos.size()); ++i) {
        // The field names C0, C1 and so on never appear in the expected XML, which shows that the
        // labels are what counts.
        ds.fieldAt(i).setDisplayLabel(QString::fromUtf8(std::get<2>(campos[std::size_t(i)])));
    }
}

} // namespace

TEST(ReportesXML, writesEachTypeUnderItsTitle)
{
    ClientDataSet ds;
    // Titles lose accents, blanks and signs: "Año & Mes!" becomes AnoMes and "Total <neto>"
    // becomes Totalneto. The title of C6 is all blanks, so that column gives no attribute.
    armaDataSet(ds, {{"C0", FieldType::Integer, "Núm. Empleado"},
                     {"C1", FieldType::String, "Nombre completo"},
                     {"C2", FieldType::Float, "Total <neto>"},
                     {"C3", FieldType::Date, "Fecha-Pago"},
                     {"C4", FieldType::Boolean, "Activo"},
                     {"C5", FieldType::Time, "Hora"},
                     {"C6", FieldType::String, "   "},
                     {"C7", FieldType::Currency, "Año & Mes!"}});
    const auto fila = [&ds](int n, const char *nombre, double total, QDate fecha, bool activo,
                            const char *hora, double monto) {
        ds.append();
        ds.fieldAt(0).setValue(n);
        ds.fieldAt(1).setValue(QString::fromUtf8(nombre));
        ds.fieldAt(2).setValue(total);
        // An invalid date leaves the field unset, which is how the second row gets FechaPago="".
        if (fecha.isValid()) {
            ds.fieldAt(3).setValue(DateTime::fromQDate(fecha));
        }
        ds.fieldAt(4).setValue(activo);
        // A time is stored as a date-time on a fixed base day, and only its hour and minute are
        // written.
        ds.fieldAt(5).setValue(DateTime::fromQDateTime(
            QDateTime(QDate(1899, 12, 30), QTime::fromString(QString::fromLatin1(hora)))));
        // Every row has this value, so it would show up if the untitled column were written.
        ds.fieldAt(6).setValue(QStringLiteral("sin atributo"));
        ds.fieldAt(7).setValue(Currency::fromDouble(monto));
        ds.post();
    };
    fila(7, "Peña \"Chema\" & Cía", 1234.5, QDate(2026, 12, 15), true, "07:05", 10);
    // Edge values: -0.004 must give "0.00" without a minus sign, 0.125 rounds up to "0.13", and
    // midnight is written as an empty Hora.
    fila(8, "Ürsula €", -0.004, QDate(), false, "00:00", 0.125);
    // Double quotes inside a value are dropped, not escaped, while & becomes &amp;. Accents and
    // the euro sign stay in values, although titles lose their accents.
    EXPECT_EQ(obtieneXMLDataSet(&ds, QStringLiteral("NOMINAS"), QStringLiteral("NOMINA")),
              QString::fromUtf8(
                  "<NOMINAS><NOMINA NumEmpleado=\"7\" Nombrecompleto=\"Peña Chema &amp; Cía\" "
                  "Totalneto=\"1234.50\" "
                  "FechaPago=\"2026-12-15\" Activo=\"S\" Hora=\"07:05\" AnoMes=\"10.00\"/>"
                  "<NOMINA NumEmpleado=\"8\" Nombrecompleto=\"Ürsula €\" Totalneto=\"0.00\" FechaPago=\"\" "
                  "Activo=\"N\" Hora=\"\" AnoMes=\"0.13\"/></NOMINAS>\r\n"));
    ClientDataSet vacio;
    armaDataSet(vacio, {{"C0", FieldType::Integer, "Numero"}});
    // A data set without rows still gives its closed element, whereas a null pointer gives no text
    // at all.
    EXPECT_EQ(obtieneXMLDataSet(&vacio, QStringLiteral("MONTOS"), QStringLiteral("MONTO")),
              QStringLiteral("<MONTOS/>\r\n"));
    EXPECT_EQ(obtieneXMLDataSet(nullptr, QStringLiteral("MONTOS"), QStringLiteral("MONTO")), QString());
}

TEST(ReportesXML, cutsTheRowsIntoPackagesFromTheCurrentRow)
{
    ClientDataSet ds;
    armaDataSet(ds, {{"C0", FieldType::Integer, "Numero"}});
    for (int i = 1; i <= 250; ++i) {
        ds.append();
        ds.fieldAt(0).setValue(i);
        ds.post();
    }
    // Writing starts at the current row, so the cursor has to return to the top after the rows are
    // added.
    ds.first();
    QList<int> paquetes;
    QString primero;
    QString ultimo;
    // Each call leaves the cursor after the last row it wrote. The loop relies on that to reach
    // the end and to start the third piece at row 201.
    while (!ds.eof()) {
        const QString xml =
            obtieneXMLDataSetCuantos(&ds, QStringLiteral("NOMINAS"), QStringLiteral("NOMINA"), 100);
        // The blank in the searched text keeps the enclosing NOMINAS element out of the count.
        paquetes.append(int(xml.count(QStringLiteral("<NOMINA "))));
        if (primero.isEmpty()) {
            primero = xml;
        }
        ultimo = xml;
    }
    EXPECT_EQ(paquetes, (QList<int>{100, 100, 50}));
    EXPECT_TRUE(primero.startsWith(QStringLiteral("<NOMINAS><NOMINA Numero=\"1\"/>")));
    EXPECT_TRUE(ultimo.startsWith(QStringLiteral("<NOMINAS><NOMINA Numero=\"201\"/>")));
    EXPECT_TRUE(ultimo.endsWith(QStringLiteral("<NOMINA Numero=\"250\"/></NOMINAS>\r\n")));
    // Rows 240 to 250, both included, make 11.
    ds.setRecNo(240);
    EXPECT_EQ(obtieneXMLDataSetCuantos(&ds, QStringLiteral("N"), QStringLiteral("R"), 0)
                  .count(QStringLiteral("<R ")),
              11)
        << "0: every remaining row";
}

TEST(ReportesXML, writesTheListedAttributesAsWholeNumbers)
{
    ClientDataSet ds;
    armaDataSet(ds, {{"C0", FieldType::Float, "Dias"},
                     {"C1", FieldType::Float, "Horas Doble"},
                     {"C2", FieldType::String, "Tipo"}});
    ds.append();
    ds.fieldAt(0).setValue(2.6);
    ds.fieldAt(1).setValue(1.5);
    ds.fieldAt(2).setValue(QStringLiteral("03"));
    ds.post();
    // Dias is listed, so 2.6 becomes "3"; Horas Doble is not, so it keeps two decimals. Tipo is
    // listed but is text, so its leading zero stays. The attributes follow the order of the
    // fields, not of the list.
    EXPECT_EQ(
        obtieneXMLDataSetEnteros(&ds, QStringLiteral("INCAPACIDADES"), QStringLiteral("INCAPACIDAD"),
                                 {QStringLiteral("Tipo"), QStringLiteral("Dias")}),
        QStringLiteral(
            "<INCAPACIDADES><INCAPACIDAD Dias=\"3\" HorasDoble=\"1.50\" Tipo=\"03\"/></INCAPACIDADES>\r\n"));
}

TEST(ReportesXML, refusesTwoTitlesThatGiveTheSameAttribute)
{
    ClientDataSet ds;
    // The titles differ only in the accent and the dot, so both would become NumEmpleado.
    armaDataSet(ds,
                {{"C0", FieldType::Integer, "Núm. Empleado"}, {"C1", FieldType::Integer, "Num Empleado"}});
    try {
        obtieneXMLDataSet(&ds, QStringLiteral("NOMINAS"), QStringLiteral("NOMINA"));
        // Reached only if nothing was thrown, and it ends the test as failed.
        FAIL() << "written";
    } catch (const Error &e) {
        // The message has to quote both titles as the user sees them, in field order, along with
        // the attribute they share.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"Núm. Empleado\" y \"Num Empleado\""))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NumEmpleado")));
    }
}

} // namespace cardo
