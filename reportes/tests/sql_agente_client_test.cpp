/*
 * Exercises SQLAgenteClient, the description of a query that travels as a nested variant inside
 * JSON. A shared sample is packed with agenteToVariant, written as wire JSON, parsed and loaded
 * into a second object to prove that the trip changes nothing. Other tests hold the exact JSON
 * text, feed damaged answers to variantToAgente, and check list handling and the sorting of a
 * client dataset. The wire arrays count from 1, so the slot numbers used here do too.
 */
#include "reportes/sql_agente_client.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// Each call builds a new object, so a test may alter its copy and still compare it with a fresh
// sample. It holds two columns, one filter and one order.
SQLAgenteClient sqlAgenteEjemplo()
{
    SQLAgenteClient a;
    a.entidad = 10;
    a.agregaColumna(QStringLiteral("COLABORA.CB_CODIGO"), true, 10, TipoGlobal::tgNumero, 6, {},
                    TipoOperacionCampo::ocCuantos, false, -1);
    a.agregaColumna(QStringLiteral("@'D''Alba'"), false, -1, TipoGlobal::tgTexto, 0,
                    QString::fromUtf8("Título"), TipoOperacionCampo::ocNinguno, false, 0);
    a.agregaFiltro(QStringLiteral("COLABORA.CB_ACTIVO = 'S'"), true, 10);
    a.agregaOrden(QStringLiteral("COLABORA.CB_APE_PAT"), false, 10, true);
    // agregaOrden takes no column position; without this line the order would travel with -1, as
    // it does in the pinned JSON below.
    a.getOrden(0)->posColumna = 1;
    OleVariant params = OleVariant::createArray(1, 1);
    params.setAt(1, varArrayOf({OleVariant("Fecha"), OleVariant("05/03/2021"), OleVariant(3)}));
    a.parametros = params;
    a.ordenCliente = true;
    return a;
}

// The text carries the variant types as well as the values, so comparing two of these texts also
// compares types such as Byte and Smallint.
QByteArray sqlAgenteJson(const OleVariant &v)
{
    JsonWriter w;
    oleVariantToJson(w, v);
    return w.data();
}

OleVariant sqlAgenteDeJson(const QByteArray &json)
{
    return jsonToOleVariant(parseWireJson(json).object());
}

} // namespace

TEST(SQLAgenteClient, packJsonAndUnpackGiveTheSameDescription)
{
    const SQLAgenteClient a = sqlAgenteEjemplo();
    const OleVariant wire = a.agenteToVariant();
    // The types matter as much as the values, because the JSON writes each one by name.
    EXPECT_EQ(wire.at(1).varType(), varSmallint);
    EXPECT_EQ(wire.at(2), OleVariant(2));
    EXPECT_TRUE(wire.at(10).isNull()) << "groups go out as Null";
    EXPECT_EQ(wire.at(7).at(1).at(3).varType(), varByte);
    EXPECT_EQ(wire.at(7).at(1).at(8).varType(), varShortInt);
    EXPECT_EQ(wire.at(8).highBound(), 1);
    EXPECT_EQ(wire.at(8).at(1).highBound(), 5);
    // The last slot of a filter is Empty and not Null; the two have different type names in the
    // JSON.
    EXPECT_TRUE(wire.at(8).at(1).at(5).isEmpty());

    const QByteArray json = sqlAgenteJson(wire);
    SQLAgenteClient b;
    b.variantToAgente(sqlAgenteDeJson(json));
    EXPECT_EQ(b.entidad, 10);
    EXPECT_EQ(b.columnas(), a.columnas());
    EXPECT_EQ(b.filtros(), a.filtros());
    EXPECT_EQ(b.ordenes(), a.ordenes());
    EXPECT_EQ(b.parametros, a.parametros);
    EXPECT_TRUE(b.ordenCliente);
    EXPECT_FALSE(b.filtroCliente);
    // Packing again must give the same bytes, which also catches a type that changed during
    // loading.
    EXPECT_EQ(sqlAgenteJson(b.agenteToVariant()), json);
}

TEST(SQLAgenteClient, theWireJsonIsPinned)
{
    SQLAgenteClient a;
    a.entidad = 5;
    a.agregaColumna(QStringLiteral("NOMINA.NO_NETO"), true, 5, TipoGlobal::tgFloat, 12, {},
                    TipoOperacionCampo::ocSuma, false, -1);
    a.agregaOrden(QStringLiteral("NOMINA.CB_CODIGO"), true, 5, true);
    // With one column, no filter and one order, slots 2 to 4 read 1, 0 and 1. The filters and
    // groups have no entries and go out as NULL, while the parameters, not set here, go out as
    // Empty.
    EXPECT_EQ(QString::fromUtf8(sqlAgenteJson(a.agenteToVariant())),
              QStringLiteral(
                  R"({"Content":[{"Valor":"5","Tipo":"Smallint"},{"Valor":"1","Tipo":"Integer"},)"
                  R"({"Valor":"0","Tipo":"Integer"},{"Valor":"1","Tipo":"Integer"},)"
                  R"({"Valor":"","Tipo":"OleStr"},{"Valor":"","Tipo":"OleStr"},)"
                  R"({"Valor":[{"Valor":[{"Valor":"True","Tipo":"Boolean"},)"
                  R"({"Valor":"NOMINA.NO_NETO","Tipo":"OleStr"},{"Valor":"1","Tipo":"Byte"},)"
                  R"({"Valor":"-1","Tipo":"Integer"},{"Valor":"5","Tipo":"Smallint"},)"
                  R"({"Valor":"12","Tipo":"Integer"},{"Valor":"","Tipo":"OleStr"},)"
                  R"({"Valor":"2","Tipo":"ShortInt"},{"Valor":"False","Tipo":"Boolean"},)"
                  R"({"Valor":"-1","Tipo":"Integer"},{"Valor":"0","Tipo":"Integer"},)"
                  R"({"Valor":"","Tipo":"OleStr"},1],"Tipo":"Array Variant"},1],"Tipo":"Array Variant"},)"
                  R"({"Valor":"NULL","Tipo":"Null"},)"
                  R"({"Valor":[{"Valor":[{"Valor":"NOMINA.CB_CODIGO","Tipo":"OleStr"},)"
                  R"({"Valor":"-1","Tipo":"Integer"},{"Valor":"5","Tipo":"Smallint"},)"
                  R"({"Valor":"True","Tipo":"Boolean"},{"Valor":"True","Tipo":"Boolean"},)"
                  R"({"Valor":"0","Tipo":"Integer"},1],"Tipo":"Array Variant"},1],"Tipo":"Array Variant"},)"
                  R"({"Valor":"NULL","Tipo":"Null"},{"Valor":"","Tipo":"Empty"},)"
                  R"({"Valor":"False","Tipo":"Boolean"},)"
                  R"({"Valor":"False","Tipo":"Boolean"},1],"tipo":"VarArrayC"})"));
}

TEST(SQLAgenteClient, aMalformedAnswerIsRefusedAndChangesNothing)
{
    const OleVariant bueno = sqlAgenteEjemplo().agenteToVariant();
    // Copies the good answer and replaces one top-level slot, so a case built with it differs from
    // a valid answer in that slot alone.
    const auto con = [&bueno](int slot, const OleVariant &valor) {
        OleVariant v = bueno;
        v.setAt(slot, valor);
        return v;
    };
    OleVariant columnaCorta = bueno.at(7);
    columnaCorta.setAt(1, varArrayOf({OleVariant(true), OleVariant("X")}));
    OleVariant ordenCorto = OleVariant::createArray(1, 1);
    ordenCorto.setAt(1, OleVariant::createArray(1, 3));
    OleVariant tipoFuera = bueno.at(7);
    // The column is taken out, changed and put back, since the change is made on a copy. Slot 3 is
    // the column type.
    OleVariant columna = tipoFuera.at(1);
    columna.setAt(3, OleVariant(42));
    tipoFuera.setAt(1, columna);
    OleVariant texto = bueno.at(7);
    OleVariant columnaTexto = texto.at(1);
    // Slot 6 holds the column width, which has to be a number.
    columnaTexto.setAt(6, OleVariant("ancho"));
    texto.setAt(1, columnaTexto);

    // A good answer has bounds 1 to 13. The second case is one slot short; the third has thirteen
    // slots but counts from 0, so the right size alone must not be enough.
    const struct
    {
        const char *caso;
        OleVariant respuesta;
    } casos[] = {
        {"not an array", OleVariant("hola")},
        {"twelve slots", OleVariant::createArray(1, 12)},
        {"bounds from 0", OleVariant::createArray(0, 12)},
        {"a column list that is a text", con(7, OleVariant("x"))},
        {"a column of two slots", con(7, columnaCorta)},
        {"an order of three slots", con(9, ordenCorto)},
        {"a column type out of range", con(7, tipoFuera)},
        {"a width that is a word", con(7, texto)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Starts filled, so that a refusal that emptied the lists would show in the comparisons
        // after the catch.
        SQLAgenteClient a = sqlAgenteEjemplo();
        try {
            a.variantToAgente(c.respuesta);
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(
                QString::fromUtf8("La descripción de la consulta que envió el servidor no es válida")))
                << e.message().toStdString();
        }
        EXPECT_EQ(a.columnas(), sqlAgenteEjemplo().columnas());
        EXPECT_EQ(a.ordenes(), sqlAgenteEjemplo().ordenes());
    }
    // Here the refusal comes from the decoding itself, before an SQLAgenteClient takes part.
    EXPECT_THROW(sqlAgenteDeJson(QByteArray(R"({"Content":[1,2],"tipo":"VarArray"})")), Error);
}

TEST(SQLAgenteClient, listsFiltersClearAndClientSort)
{
    SQLAgenteClient a = sqlAgenteEjemplo();
    // A formula of blanks is not added: the call returns -1 and the count stays at 1.
    EXPECT_EQ(a.agregaFiltro(QStringLiteral("   "), true, 10), -1);
    EXPECT_EQ(a.numFiltros(), 1);
    // The sample has columns 0 and 1, so 2 is the first index past the end.
    EXPECT_EQ(a.getColumna(2), nullptr);
    EXPECT_EQ(a.getColumna(-1), nullptr);

    OleVariant respuesta = a.agenteToVariant();
    OleVariant filtros = OleVariant::createArray(1, 2);
    filtros.setAt(1, varArrayOf({}));
    OleVariant vacio = OleVariant::createArray(1, 5);
    vacio.setAt(1, true);
    vacio.setAt(2, QStringLiteral(" "));
    vacio.setAt(4, 10);
    // The copy keeps entity 10 and changes just the formula, so the formula alone decides which
    // filter survives.
    OleVariant lleno = vacio;
    lleno.setAt(2, QStringLiteral("X = 1"));
    filtros.setAt(1, vacio);
    filtros.setAt(2, lleno);
    respuesta.setAt(8, filtros);
    // The errors travel as one text with a line for each; two lines must load as two errors.
    respuesta.setAt(5, QStringLiteral("uno\r\ndos"));
    SQLAgenteClient b;
    b.variantToAgente(respuesta);
    ASSERT_EQ(b.numFiltros(), 1) << "a filter with an empty formula is lost";
    EXPECT_EQ(b.filtros()[0].formula, QStringLiteral("X = 1"));
    EXPECT_EQ(b.numErrores(), 2);
    for (const SQLColumna &c : b.columnas()) {
        EXPECT_EQ(c.status, -1);
    }

    b.clear();
    const OleVariant limpio = b.agenteToVariant();
    // These are the columns, filters, orders and groups, which go out as Null when they have no
    // entries.
    for (int slot = 7; slot <= 10; ++slot) {
        EXPECT_TRUE(limpio.at(slot).isNull()) << slot;
    }
    EXPECT_EQ(limpio.at(2), OleVariant(0));
    EXPECT_EQ(limpio.at(5), OleVariant(QString()));
    EXPECT_EQ(limpio.at(1), OleVariant(10)) << "the entity stays";
    EXPECT_EQ(limpio.at(11), a.parametros) << "the parameters stay";

    ClientDataSet ds;
    for (int i = 0; i < 4; ++i) {
        ds.addFieldDef({QStringLiteral("COLUMNA%1").arg(i), FieldType::Integer});
    }
    ds.createDataSet();
    // Sorted by COLUMNA3 and then COLUMNA0, the first column reads 5, 0, 1: the row with 5 wins by
    // its 1 in COLUMNA3, and COLUMNA0 settles the tie at 2.
    for (const auto &fila : {std::array{1, 0, 0, 2}, std::array{0, 0, 0, 2}, std::array{5, 0, 0, 1}}) {
        ds.append();
        for (int i = 0; i < 4; ++i) {
            ds.fieldAt(i).setValue(OleVariant(fila[std::size_t(i)]));
        }
        ds.post();
    }
    SQLAgenteClient orden;
    orden.agregaOrden(QStringLiteral("A"), true, 10, true);
    orden.agregaOrden(QStringLiteral("B"), true, 10, true);
    // The index names come from these positions and not from the formulas: 3 and 0 give
    // COLUMNA3;COLUMNA0.
    orden.getOrden(0)->posColumna = 3;
    orden.getOrden(1)->posColumna = 0;
    orden.ordenCliente = true;
    orden.ordenaDataset(ds);
    EXPECT_EQ(ds.indexFieldNames(), QStringLiteral("COLUMNA3;COLUMNA0"));
    EXPECT_EQ(ds.fieldAt(0).asInteger(), 5);
    orden.ordenCliente = false;
    // Moves off the first row, so that the recNo check proves the call returns to it even when it
    // does not sort.
    ds.last();
    orden.ordenaDataset(ds);
    EXPECT_EQ(ds.indexFieldNames(), QString());
    EXPECT_EQ(ds.recNo(), 1);
}

} // namespace cardo
