#include "reportes/forma_registro.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/ole_variant.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace cardo;

namespace {

// One row holding every key field of the entities that print forms.
class FormaRegistroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *c :
             {"CB_CODIGO", "CO_NUMERO", "PE_YEAR", "PE_TIPO", "PE_NUMERO", "EX_CODIGO", "VA_TIPO"}) {
            ds.addFieldDef({QString::fromLatin1(c), FieldType::Integer});
        }
        for (const char *c : {"IN_FEC_INI", "CB_FECHA", "PM_FEC_INI", "VA_FEC_INI", "CN_FECHA"}) {
            ds.addFieldDef({QString::fromLatin1(c), FieldType::Date});
        }
        ds.addFieldDef({QStringLiteral("CB_TIPO"), FieldType::String, 6});
        ds.addFieldDef({QStringLiteral("CN_TIPO"), FieldType::String, 6});
        ds.createDataSet();
    }

    void renglon(const char *tipo)
    {
        ds.append();
        const int enteros[] = {25, 1001, 2021, 1, 12, 77, 2};
        int i = 0;
        for (const char *c :
             {"CB_CODIGO", "CO_NUMERO", "PE_YEAR", "PE_TIPO", "PE_NUMERO", "EX_CODIGO", "VA_TIPO"}) {
            ds.field(QString::fromLatin1(c)).setValue(OleVariant(enteros[i++]));
        }
        for (const char *c : {"IN_FEC_INI", "CB_FECHA", "PM_FEC_INI", "VA_FEC_INI", "CN_FECHA"}) {
            ds.field(QString::fromLatin1(c)).setValue(OleVariant(DateTime::fromQDate(QDate(2021, 1, 31))));
        }
        ds.field(QStringLiteral("CB_TIPO")).setValue(OleVariant(QString::fromUtf8(tipo)));
        ds.field(QStringLiteral("CN_TIPO")).setValue(OleVariant(QString::fromUtf8(tipo)));
        ds.post();
    }

    ClientDataSet ds;
};

TEST_F(FormaRegistroTest, eachEntityGivesItsKey)
{
    renglon("ALTA");
    const struct
    {
        int entidad;
        const char *filtro;
    } casos[] = {
        {10, "COLABORA.CB_CODIGO=25"},
        {11, "CONCEPTO.CO_NUMERO=1001"},
        {29, "INCAPACI.CB_CODIGO=25 AND INCAPACI.IN_FEC_INI='01/31/2021'"},
        {33, "KARDEX.CB_CODIGO=25 AND KARDEX.CB_FECHA='01/31/2021' AND KARDEX.CB_TIPO='ALTA'"},
        {55, "PERMISO.CB_CODIGO=25 AND PERMISO.PM_FEC_INI='01/31/2021'"},
        {70, "VACACION.CB_CODIGO=25 AND VACACION.VA_FEC_INI='01/31/2021' AND VACACION.VA_TIPO=2"},
        {89,
         "TMPBALAN.PE_YEAR=2021 AND TMPBALAN.PE_TIPO=1 AND TMPBALAN.PE_NUMERO=12 AND TMPBALAN.CB_CODIGO=25"},
        {170, "CONSULTA.EX_CODIGO=77 AND CONSULTA.CN_FECHA='01/31/2021' AND CONSULTA.CN_TIPO='ALTA'"},
        {12, ""},
    };
    for (const auto &caso : casos) {
        const LlaveRegistro llave = llavesFormaRegistro(caso.entidad, ds);
        EXPECT_EQ(llave.campos.size(), llave.valores.size());
        EXPECT_EQ(filtroFormaRegistro(llave), QString::fromUtf8(caso.filtro)) << caso.entidad;
    }
    EXPECT_TRUE(llavesFormaRegistro(12, ds).vacia());
}

TEST_F(FormaRegistroTest, quotesEmptyAndHostileValuesAndNeedsData)
{
    try {
        llaveParaImprimir(10, ds);
        FAIL() << "an empty data set must raise";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Hay Datos para Imprimir"));
    }
    renglon("");
    EXPECT_EQ(filtroFormaRegistro(llaveParaImprimir(33, ds)),
              QStringLiteral("KARDEX.CB_CODIGO=25 AND KARDEX.CB_FECHA='01/31/2021' AND KARDEX.CB_TIPO=''"))
        << "an empty text is an empty literal, never a bare equals sign";
    ds.edit();
    ds.field(QStringLiteral("CB_TIPO")).setValue(OleVariant(QStringLiteral("O'X")));
    ds.post();
    EXPECT_TRUE(
        filtroFormaRegistro(llavesFormaRegistro(33, ds)).endsWith(QStringLiteral("KARDEX.CB_TIPO='O''X'")));
    ds.edit();
    ds.field(QStringLiteral("CB_CODIGO")).clear();
    ds.post();
    EXPECT_EQ(filtroFormaRegistro(llavesFormaRegistro(10, ds)), QStringLiteral("COLABORA.CB_CODIGO=''"));
}

} // namespace
