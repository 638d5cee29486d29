#include "foundation/vela_client_data_set.h"

#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/vela_lookup_data_set.h"

#include <gtest/gtest.h>

namespace cardo {

// A table with one field of each kind the helpers look at.
struct VfhTable
{
    static void define(VelaClientDataSet &ds)
    {
        ds.addIntegerField(QStringLiteral("TIPO"));
        ds.addDateField(QStringLiteral("FECHA"));
        ds.addStringField(QStringLiteral("HORA"), 4);
        ds.addStringField(QStringLiteral("BOOL"), 1);
        ds.addFloatField(QStringLiteral("MONTO"));
        ds.addStringField(QStringLiteral("PUESTO"), 6);
        ds.createTempDataset();
    }

    static void add(VelaClientDataSet &ds, int tipo, DateTime fecha, const QString &hora, const QString &flag)
    {
        ds.append();
        ds.field(QStringLiteral("TIPO")).setAsInteger(tipo);
        ds.field(QStringLiteral("FECHA")).setAsDateTime(fecha);
        ds.field(QStringLiteral("HORA")).setAsString(hora);
        ds.field(QStringLiteral("BOOL")).setAsString(flag);
        ds.post();
    }

    static void setUp(VelaClientDataSet &ds)
    {
        ds.listaFija(QStringLiteral("TIPO"), ListasFijas::lfUpdateKind);
        ds.maskFecha(QStringLiteral("FECHA"));
        ds.maskTime(QStringLiteral("HORA"));
        ds.maskBool(QStringLiteral("BOOL"));
    }
};

TEST(VelaFieldHelpers, displayTextsShowCodesDatesTimesAndFlags)
{
    VelaClientDataSet ds;
    VfhTable::define(ds);
    VfhTable::setUp(ds);
    const DateTime day = DateTime::encodeDate(2024, 7, 15);
    VfhTable::add(ds, 2, day, QStringLiteral("0830"), QStringLiteral("S"));
    VfhTable::add(ds, 0, DateTime(), QStringLiteral("1745"), QStringLiteral("N"));
    VfhTable::add(ds, 1, day, QString(), QStringLiteral("s"));
    VfhTable::add(ds, 1, day, QString(), QString());
    const QString rows[][4] = {
        {QStringLiteral("Borrar"), dateToStr(day), QStringLiteral("08:30"), QStringLiteral("Si")},
        {QStringLiteral("Modificar"), QString(), QStringLiteral("17:45"), QString()},
        {QStringLiteral("Agregar"), dateToStr(day), QStringLiteral("__:__"), QString()},
        {QStringLiteral("Agregar"), dateToStr(day), QStringLiteral("__:__"), QString()},
    };
    const char *fields[] = {"TIPO", "FECHA", "HORA", "BOOL"};
    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(std::to_string(r) + fields[f]);
            EXPECT_EQ(ds.field(QLatin1String(fields[f])).displayText(r), rows[r][f]);
        }
    }
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("TIPO")).editText(), QStringLiteral("2"));
    EXPECT_EQ(ds.field(QStringLiteral("FECHA")).editText(), QString());
    EXPECT_EQ(ds.field(QStringLiteral("HORA")).editText(), QStringLiteral("0830"));
    EXPECT_EQ(ds.field(QStringLiteral("BOOL")).editText(), QStringLiteral("S"));
    EXPECT_EQ(ds.field(QStringLiteral("TIPO")).tag(), int(ListasFijas::lfUpdateKind));
    EXPECT_EQ(ds.field(QStringLiteral("TIPO")).alignment(), FieldAlignment::Left);
    EXPECT_EQ(ds.field(QStringLiteral("FECHA")).alignment(), FieldAlignment::Left);
    EXPECT_EQ(ds.field(QStringLiteral("HORA")).alignment(), FieldAlignment::Right);
    EXPECT_EQ(ds.field(QStringLiteral("HORA")).editMask(), QStringLiteral("!90:00;0"));
    EXPECT_EQ(ds.field(QStringLiteral("BOOL")).editMask(), QStringLiteral("A"));
}

TEST(VelaFieldHelpers, anEmptyDataSetDisplaysNothing)
{
    VelaClientDataSet ds;
    VfhTable::define(ds);
    VfhTable::setUp(ds);
    for (const char *name : {"TIPO", "FECHA", "HORA", "BOOL"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ds.field(QLatin1String(name)).displayText(), QString());
    }
    // The row being added to an empty data set is shown.
    ds.append();
    ds.field(QStringLiteral("TIPO")).setAsInteger(1);
    EXPECT_EQ(ds.field(QStringLiteral("TIPO")).displayText(), QStringLiteral("Agregar"));
}

TEST(VelaFieldHelpers, masksApplyOnlyToFieldsOfTheirKind)
{
    VelaClientDataSet ds;
    VfhTable::define(ds);
    const struct
    {
        void (*apply)(VelaClientDataSet &);
        const char *field;
        const char *format;
    } cases[] = {
        {[](VelaClientDataSet &d) { d.maskPesos(QStringLiteral("MONTO")); }, "MONTO", "#,0.00"},
        {[](VelaClientDataSet &d) { d.maskTasa(QStringLiteral("MONTO")); }, "MONTO", "#,0.##### %"},
        {[](VelaClientDataSet &d) { d.maskTipoCambio(QStringLiteral("MONTO")); }, "MONTO", "#,0.000000"},
        {[](VelaClientDataSet &d) { d.maskFloat(QStringLiteral("MONTO"), 0); }, "MONTO", "#,0."},
        {[](VelaClientDataSet &d) { d.maskFloat(QStringLiteral("MONTO"), 2); }, "MONTO", "#,0.00"},
        {[](VelaClientDataSet &d) { d.maskFloat(QStringLiteral("MONTO"), -3); }, "MONTO", "#,0."},
        {[](VelaClientDataSet &d) { d.maskHoras(QStringLiteral("MONTO")); }, "MONTO", "#0.00;;#"},
        {[](VelaClientDataSet &d) { d.maskNumerico(QStringLiteral("TIPO"), QStringLiteral("#,0")); }, "TIPO",
         "#,0"},
        {[](VelaClientDataSet &d) { d.maskPesos(QStringLiteral("PUESTO")); }, "PUESTO", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        c.apply(ds);
        EXPECT_EQ(ds.field(QLatin1String(c.field)).displayFormat(), QLatin1String(c.format));
    }
    ds.maskFecha(QStringLiteral("PUESTO"));
    ds.maskTime(QStringLiteral("MONTO"));
    ds.maskBool(QStringLiteral("TIPO"));
    EXPECT_FALSE(ds.field(QStringLiteral("PUESTO")).events().onGetText);
    EXPECT_FALSE(ds.field(QStringLiteral("MONTO")).events().onGetText);
    EXPECT_FALSE(ds.field(QStringLiteral("TIPO")).events().onGetText);
    EXPECT_NO_THROW(ds.maskPesos(QStringLiteral("NO_EXISTE")));
    EXPECT_NO_THROW(ds.listaFija(QStringLiteral("NO_EXISTE"), ListasFijas::lfUpdateKind));
}

TEST(VelaFieldHelpers, campoNoCeroRefusesAZeroValue)
{
    VelaClientDataSet ds;
    VfhTable::define(ds);
    ds.append();
    try {
        ds.campoNoCero(QStringLiteral("MONTO"), QStringLiteral("Monto"));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("¡ Campo Monto No Puede Ser Cero !"));
    }
    ds.field(QStringLiteral("MONTO")).setAsFloat(0.5);
    EXPECT_NO_THROW(ds.campoNoCero(QStringLiteral("MONTO"), QStringLiteral("Monto")));
    EXPECT_NO_THROW(ds.campoNoCero(QStringLiteral("NO_EXISTE"), QStringLiteral("Monto")));
}

TEST(VelaFieldHelpers, lookupAndCalculatedFields)
{
    VelaLookupDataSet puestos;
    puestos.setName(QStringLiteral("cdsPuestos"));
    puestos.setLookupKeyField(QStringLiteral("PU_CODIGO"));
    puestos.setLookupDescriptionField(QStringLiteral("PU_DESCRIP"));
    puestos.addStringField(QStringLiteral("PU_CODIGO"), 6);
    puestos.addStringField(QStringLiteral("PU_DESCRIP"), 30);

    VelaClientDataSet ds;
    VfhTable::define(ds);
    try {
        ds.createSimpleLookup(puestos, QStringLiteral("PUESTO_TXT"), QStringLiteral("PUESTO"));
        FAIL() << "no error";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falta Conectar cdsPuestos"));
    }
    puestos.createTempDataset();
    puestos.append();
    puestos.field(QStringLiteral("PU_CODIGO")).setAsString(QStringLiteral("CHO"));
    puestos.field(QStringLiteral("PU_DESCRIP")).setAsString(QStringLiteral("Chofer"));
    puestos.post();

    ds.alCrearCampos = [&puestos](VelaClientDataSet &d) {
        d.createSimpleLookup(puestos, QStringLiteral("PUESTO_TXT"), QStringLiteral("PUESTO"));
        d.createLookup(puestos, QStringLiteral("SIN_LLAVE"), QString(), QStringLiteral("PU_CODIGO"),
                       QStringLiteral("PU_DESCRIP"));
        d.createCalculated(QStringLiteral("CALC"), FieldType::Float, 0);
    };
    ds.init();
    ds.addStringField(QStringLiteral("PUESTO"), 6);
    ds.createTempDataset();
    ds.append();
    ds.field(QStringLiteral("PUESTO")).setAsString(QStringLiteral("CHO"));
    ds.post();
    const Field &lookup = ds.field(QStringLiteral("PUESTO_TXT"));
    EXPECT_EQ(lookup.fieldKind(), FieldKind::Lookup);
    EXPECT_TRUE(lookup.isReadOnly());
    EXPECT_EQ(lookup.lookupKeyFields(), QStringLiteral("PU_CODIGO"));
    EXPECT_EQ(lookup.lookupResultField(), QStringLiteral("PU_DESCRIP"));
    EXPECT_EQ(lookup.size(), 30);
    EXPECT_EQ(lookup.asString(), QStringLiteral("Chofer"));
    EXPECT_TRUE(ds.field(QStringLiteral("SIN_LLAVE")).lookupResultField().isEmpty());
    EXPECT_TRUE(ds.field(QStringLiteral("SIN_LLAVE")).isNull());
    EXPECT_EQ(ds.field(QStringLiteral("CALC")).fieldKind(), FieldKind::Calculated);
    EXPECT_FALSE(ds.field(QStringLiteral("CALC")).isReadOnly());

    try {
        ds.createCalculated(QStringLiteral("OTRO"), FieldType::Unknown, 0);
        FAIL() << "no error";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de Campo Calculado Desconocido"));
    }
    EXPECT_THROW(ds.createLookup(puestos, QStringLiteral("MAL"), QStringLiteral("PUESTO"),
                                 QStringLiteral("PU_CODIGO"), QStringLiteral("NO_EXISTE")),
                 DataSetError);
}

} // namespace cardo
