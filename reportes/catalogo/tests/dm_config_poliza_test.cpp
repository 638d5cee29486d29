/*
 * Checks how a journal's account rows are made from account maps. Concepts and group codes, each
 * with a sub-account, pass through a structure text into entries, and the entries become one
 * account row per distinct account with a SUMA formula. The module's tables must be connected
 * before they are filled, the groups are set next, then come the rows, the entries and last the
 * account rows. Around that path the tests cover where the maps come from (lookups, the concept
 * catalogue and saved files) and the filter texts laid over the finished rows. Two helpers fill
 * tables by field position and read them back as joined text.
 */
#include "reportes/catalogo/dm_config_poliza.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "test_support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// The journal's items as the report data module holds them, with its new-row defaults.
void defineItems(ClientDataSet &items)
{
    // The order matters because agregaFila fills by position: the kind is the second value of a
    // row and the title the fourth.
    for (const auto &[nombre, tipo, size] : std::initializer_list<std::tuple<const char *, FieldType, int>>{
             {"RE_CODIGO", FieldType::Integer, 0},
             {"CR_TIPO", FieldType::Integer, 0},
             {"CR_POSICIO", FieldType::Integer, 0},
             {"CR_TITULO", FieldType::String, 30},
             {"CR_FORMULA", FieldType::String, 255},
             {"CR_OPER", FieldType::Integer, 0},
         }) {
        items.addFieldDef({.name = QString::fromLatin1(nombre), .type = tipo, .size = size});
    }
    items.createDataSet();
    // Account rows added to this journal share report 7 and kind 0, so CR_POSICIO is the part of
    // the key that tells them apart.
    items.setUniqueKeyFields(QStringLiteral("RE_CODIGO;CR_TIPO;CR_POSICIO"));
    // The default place -1 lies outside the expected places 0, 1 and so on, so a row that was
    // never given a place would show up as 7|-1.
    items.events().onNewRecord = [](ClientDataSet &ds) {
        ds.field(QStringLiteral("RE_CODIGO")).setAsInteger(7);
        ds.field(QStringLiteral("CR_TIPO")).setAsInteger(0);
        ds.field(QStringLiteral("CR_POSICIO")).setAsInteger(-1);
    };
}

// Values go in by position, so the list may be shorter than the record but not longer. The row 7,
// 5, 0, FILTRO fills the first four item fields and leaves CR_FORMULA and CR_OPER unset. Integer
// fields take the number in the text, or 0 when it is none, and every other type takes the text
// itself.
void agregaFila(ClientDataSet &tabla, const QStringList &valores)
{
    tabla.append();
    for (int i = 0; i < valores.size(); ++i) {
        if (tabla.fieldAt(i).dataType() == FieldType::Integer) {
            tabla.fieldAt(i).setAsInteger(valores[i].toInt());
        } else {
            tabla.fieldAt(i).setAsString(valores[i]);
        }
    }
    tabla.post();
}

// Walks the set from its first row, so the filter and order in force decide what is listed. It
// leaves the cursor at the end. An unset field gives an empty part, as in "90|IMSS patronal||A".
QStringList filas(ClientDataSet &ds, const QStringList &campos)
{
    QStringList r;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList f;
        for (const QString &c : campos) {
            f.append(ds.field(c).asString());
        }
        r.append(f.join(u'|'));
    }
    return r;
}

} // namespace

// Concepts and group codes with their sub-accounts, through a structure, to entries and to the
// journal's account rows with their SUMA formulas.
TEST(DmConfigPoliza, generatesEntriesAndAddsOneAccountPerDistinctAccount)
{
    struct Caso
    {
        const char *nombre;
        const char *estructura;
        // "concept|sub-account|side" and, per group, "code|sub-account".
        QStringList conceptos;
        // One list per group, in group order. A list with nothing in it is a group whose table is
        // empty, which is not the same as having no group.
        std::vector<QStringList> grupos;
        // An entry carries the codes it came from. A group that took no part leaves its field
        // empty.
        QStringList asientos; // CUENTA|CONCEPTO|GRUPO1|GRUPO2|TIPO
        // CR_OPER is 0 for side C and 1 for side A. An entry without a side also gets 1, as the
        // last case shows.
        QStringList cuentas;  // CR_TITULO|CR_OPER|CR_FORMULA
    };
    // #CO stands for the concept's sub-account and #G1 or #G2 for that of a group code, in
    // capitals or not; other characters are copied. "#CO-#G2" with concept 7 (61) and second-group
    // codes 01 (AA) and 02 (BB) gives 61-AA and 61-BB. In the formula the concepts come first and
    // then one part per group: an empty part in the middle keeps its comma, as in SUMA( "7", ,
    // "01" ), and an empty part at the end is dropped.
    const Caso casos[] = {
        {"one group with an empty table: the empty last part is left out",
         "#CO-000",
         {"1|5100|C", "2|5200|A"},
         {{}},
         {"5100-000|1|||C", "5200-000|2|||A"},
         {"5100-000|0|SUMA( \"1\" )", "5200-000|1|SUMA( \"2\" )"}},
        {"an empty middle group keeps its empty part",
         "#CO-#G2",
         {"7|61|C"},
         {{}, {"01|AA", "02|BB"}},
         {"61-AA|7||01|C", "61-BB|7||02|C"},
         {"61-AA|0|SUMA( \"7\", , \"01\" )", "61-BB|0|SUMA( \"7\", , \"02\" )"}},
        {"two concepts with one sub-account and code make one account listing both",
         "#co-#G1",
         {"3|600|C", "4|600|C"},
         {{"10|X"}},
         {"600-X|3|10||C", "600-X|4|10||C"},
         {"600-X|0|SUMA( \"3,4\", \"10\" )"}},
        {"codes that share a sub-account are listed once each, in order",
         "#CO#G1",
         {"5|9|A"},
         {{"B|1", "A|1", "C|2"}},
         {"91|5|B||A", "91|5|A||A", "92|5|C||A"},
         {"91|1|SUMA( \"5\", \"B,A\" )", "92|1|SUMA( \"5\", \"C\" )"}},
        {"a blank sub-account gives no entry; with none the concept part is empty",
         "#CO.#G1",
         {"8| |C"},
         {{"1|10", "2|"}},
         {".10|0|1||"},
         {".10|1|SUMA( , \"1\" )"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        DmConfigPoliza dm;
        ASSERT_TRUE(dm.conectaConfiguraPoliza());
        std::vector<GrupoPoliza> grupos;
        for (std::size_t g = 0; g < c.grupos.size(); ++g) {
            // The formula is the same for all groups and plays no part here, since the codes are
            // put in by hand and not imported from a lookup.
            grupos.push_back({QStringLiteral("Grupo %1").arg(g + 1), QStringLiteral("COLABORA.CB_NIVEL1")});
        }
        dm.llenaPolizaGrupos(grupos);
        for (const QString &concepto : c.conceptos) {
            const QStringList v = concepto.split(u'|');
            // The empty second value is the description. The concept table runs concept,
            // description, sub-account, side, and the group tables run code, description,
            // sub-account.
            agregaFila(dm.cdsCtaConcepto(), {v[0], QString(), v[1], v[2]});
        }
        for (std::size_t g = 0; g < c.grupos.size(); ++g) {
            for (const QString &codigo : c.grupos[g]) {
                const QStringList v = codigo.split(u'|');
                agregaFila(*dm.datasetGrupo(int(g)), {v[0], QString(), v[1]});
            }
        }
        dm.generarPoliza(QString::fromLatin1(c.estructura));
        EXPECT_EQ(filas(dm.cdsPoliza(),
                        {QStringLiteral("CUENTA"), QStringLiteral("CONCEPTO"), QStringLiteral("GRUPO1"),
                         QStringLiteral("GRUPO2"), QStringLiteral("TIPO")}),
                  c.asientos);

        ClientDataSet items;
        defineItems(items);
        // This row of kind 5 has place 0, the same as the first account row. The kind is part of
        // the key, so the two do not collide.
        agregaFila(items,
                   {QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("FILTRO")});
        // The items are handed over with only account rows visible, so the kind 5 row must neither
        // be counted nor disturb the places given to the new rows.
        items.setFilter(QStringLiteral("CR_TIPO =0"));
        items.setFiltered(true);
        // The result is the number of accounts, not of entries: in the case with concepts 3 and 4
        // on account 600-X, two entries give 1.
        EXPECT_EQ(dm.agregaAsientos(items), c.cuentas.size());
        EXPECT_EQ(filas(items, {QStringLiteral("CR_TITULO"), QStringLiteral("CR_OPER"),
                                QStringLiteral("CR_FORMULA")}),
                  c.cuentas);
        // Places count from 0 in the order of the accounts, so two accounts give 7|0 and 7|1.
        QStringList lugares;
        for (int i = 0; i < c.cuentas.size(); ++i) {
            lugares.append(QStringLiteral("7|%1").arg(i));
        }
        EXPECT_EQ(filas(items, {QStringLiteral("RE_CODIGO"), QStringLiteral("CR_POSICIO")}), lugares)
            << "each added row is the journal's, in a place of its own";

        // Deleting the formulas keeps the rows of the other kinds.
        DmConfigPoliza::borraFormulasPoliza(items);
        // The filter comes off before counting, since otherwise the FILTRO row would stay hidden
        // and its loss would go unnoticed.
        items.setFiltered(false);
        EXPECT_EQ(filas(items, {QStringLiteral("CR_TIPO"), QStringLiteral("CR_TITULO")}),
                  QStringList{QStringLiteral("5|FILTRO")});
    }
}

// The tables are connected but no entries were generated. The result is 0, and no half-made row
// may be left in the items.
TEST(DmConfigPoliza, addingWithoutEntriesAddsNothing)
{
    DmConfigPoliza dm;
    dm.conectaConfiguraPoliza();
    ClientDataSet items;
    defineItems(items);
    EXPECT_EQ(dm.agregaAsientos(items), 0);
    EXPECT_TRUE(items.isEmpty());
}

// The table number hangs on the field name after any prefix. One digit after CB_NIVEL is needed: 1
// to 9 give 41 to 49 in the cases shown, while 0 gives 157 and not 40. Two digits, a letter, lower
// case or a field that is no table give -1.
TEST(DmConfigPoliza, groupFormulasNameTheirTables)
{
    const struct
    {
        const char *formula;
        int entidad;
    } casos[] = {
        {"COLABORA.CB_NIVEL1", 41}, {"CB_NIVEL9", 49},          {"X=COLABORA.CB_NIVEL0", 157},
        {"CB_NIVELX", -1},          {"COLABORA.CB_PUESTO", 59}, {"CB_TURNO", 69},
        {"CB_CLASIFI", 9},          {"cb_puesto", -1},          {"COLABORA.CB_SALARIO", -1},
        {"CB_NIVEL10", -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        // The outer parentheses are needed because the preprocessor does not treat braces as
        // grouping and would split the macro's arguments at the comma.
        EXPECT_EQ((GrupoPoliza{QString(), QString::fromLatin1(c.formula)}.entidad()), c.entidad);
    }
}

// Follows a group from its formula to its codes: COLABORA.CB_PUESTO gives table 59, the lookup for
// 59 is asked for, and its rows fill the group's table.
TEST(DmConfigPoliza, groupCodesComeFromTheLookupOfTheirTable)
{
    VelaLookupDataSet puestos;
    puestos.setLookupKeyField(QStringLiteral("PU_CODIGO"));
    puestos.setLookupDescriptionField(QStringLiteral("PU_DESCRIP"));
    // TB_TEXTO is filled but must not be imported. The sub-account comes from PU_SUB_CTA, the
    // third field.
    for (const char *campo : {"PU_CODIGO", "PU_DESCRIP", "PU_SUB_CTA", "TB_TEXTO"}) {
        puestos.addFieldDef({.name = QString::fromLatin1(campo), .type = FieldType::String, .size = 30});
    }
    puestos.createDataSet();
    agregaFila(puestos, {QStringLiteral("GER"), QStringLiteral("Gerente"), QStringLiteral("100"),
                         QStringLiteral("t")});
    agregaFila(puestos, {QStringLiteral("AUX"), QStringLiteral("Auxiliar"), QStringLiteral("200"),
                         QStringLiteral("u")});
    // Records which tables were asked for. It and the lookup set are declared before the module,
    // whose callback refers to them.
    QList<int> pedidas;
    DmConfigPoliza dm({.conceptos = {}, .lookup = [&](int entidad) -> VelaLookupDataSet * {
                           pedidas.append(entidad);
                           return entidad == 59 ? &puestos : nullptr;
                       }});
    dm.conectaConfiguraPoliza();
    dm.llenaPolizaGrupos({{QStringLiteral("Puesto"), QStringLiteral("COLABORA.CB_PUESTO")},
                          {QStringLiteral("Salario"), QStringLiteral("COLABORA.CB_SALARIO")}});
    // Group numbers count from 0, so with two groups set, 0 and 1 exist and 2 is past the end.
    dm.importaGrupoCardo(0);
    EXPECT_EQ(filas(*dm.datasetGrupo(0),
                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"), QStringLiteral("SUBCUENTA")}),
              (QStringList{QStringLiteral("GER|Gerente|100"), QStringLiteral("AUX|Auxiliar|200")}));
    // The failure line is reached only when nothing was thrown, so a silent return does not pass
    // the test.
    try {
        dm.importaGrupoCardo(1);
        ADD_FAILURE() << "a field that is no table";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("El Campo por el Cual se Quiere Agrupar la Póliza no es Una Tabla"));
    }
    try {
        dm.importaGrupoCardo(2);
        ADD_FAILURE() << "no third group";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Hay Grupos Asignados"));
    }
    EXPECT_EQ(pedidas, QList<int>{59}) << "a field that is no table asks for no lookup";
}

// The concept's type decides its side and the text shown for it: type 1 goes to C, types 2 and 3
// to A.
TEST(DmConfigPoliza, conceptsOfTheChosenTypesWithTheirSides)
{
    ClientDataSet conceptos;
    conceptos.addFieldDef({.name = QStringLiteral("CO_NUMERO"), .type = FieldType::Integer});
    conceptos.addFieldDef({.name = QStringLiteral("CO_TIPO"), .type = FieldType::Integer});
    conceptos.addFieldDef({.name = QStringLiteral("CO_DESCRIP"), .type = FieldType::String, .size = 40});
    conceptos.addFieldDef({.name = QStringLiteral("CO_SUB_CTA"), .type = FieldType::String, .size = 30});
    conceptos.createDataSet();
    agregaFila(conceptos,
               {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Sueldo"), QStringLiteral("5100")});
    agregaFila(conceptos,
               {QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("ISPT"), QStringLiteral("2100")});
    agregaFila(conceptos,
               {QStringLiteral("90"), QStringLiteral("3"), QStringLiteral("IMSS patronal"), QString()});
    // Type 6 is not among the chosen types, so concept 200 must be missing from the result.
    agregaFila(conceptos, {QStringLiteral("200"), QStringLiteral("6"), QStringLiteral("Captura"), QString()});
    // The supplier hands over the address of the local set, which therefore has to outlive the
    // module.
    DmConfigPoliza dm({.conceptos = [&] { return &conceptos; }, .lookup = {}});
    dm.conectaConfiguraPoliza();
    // Bit n of the mask chooses type n, so types 1, 2 and 3 make 2 + 4 + 8 = 14. A concept with no
    // sub-account is still listed, with that part empty.
    dm.llenaConceptos((1U << 1) | (1U << 2) | (1U << 3));
    EXPECT_EQ(filas(dm.cdsCtaConcepto(),
                    {QStringLiteral("CONCEPTO"), QStringLiteral("DESCRIPCION"), QStringLiteral("SUBCUENTA"),
                     QStringLiteral("ASIENTO"), QStringLiteral("TIPO")}),
              (QStringList{QString::fromUtf8("1|Sueldo|5100|C|Percepción"),
                           QString::fromUtf8("50|ISPT|2100|A|Deducción"),
                           QString::fromUtf8("90|IMSS patronal||A|Obligación Empresa")}));
}

// The account maps are data packets of their table; a file that is not one is refused with its
// name, and the table keeps what it had.
TEST(DmConfigPoliza, accountMapsSavedLoadedAndBadFilesRefused)
{
    testing::TempDir dir;
    DmConfigPoliza dm;
    dm.conectaConfiguraPoliza();
    // Concept 20 goes in before 3. After loading, 3 comes first, which shows both that the rows
    // are ordered and that the order is by number, since as text "20" would precede "3".
    agregaFila(dm.cdsCtaConcepto(),
               {QStringLiteral("20"), QStringLiteral("Bono"), QStringLiteral("5300"), QStringLiteral("C")});
    agregaFila(dm.cdsCtaConcepto(),
               {QStringLiteral("3"), QString::fromUtf8("Años"), QStringLiteral("5100"), QStringLiteral("C")});
    const QString conceptos = dir.filePath(QStringLiteral("CtaConcepto.cds"));
    dm.exportaArchivo(dm.cdsCtaConcepto(), conceptos);
    agregaFila(*dm.datasetGrupo(1), {QStringLiteral("01"), QStringLiteral("Norte"), QStringLiteral("N")});
    // The default name carries the group's number counted from 0 and has no extension, so it is
    // added here.
    const QString grupo = dir.filePath(DmConfigPoliza::archivoDefaultGrupo(1) + QStringLiteral(".cds"));
    EXPECT_TRUE(grupo.endsWith(QStringLiteral("CtaGrupo1.cds")));
    dm.exportaArchivo(*dm.datasetGrupo(1), grupo);

    // A second module starts with empty tables, so whatever it shows must have come from the
    // files.
    DmConfigPoliza otro;
    otro.conectaConfiguraPoliza();
    otro.importaArchivo(otro.cdsCtaConcepto(), conceptos);
    const QStringList campos{QStringLiteral("CONCEPTO"), QStringLiteral("DESCRIPCION"),
                             QStringLiteral("SUBCUENTA")};
    EXPECT_EQ(filas(otro.cdsCtaConcepto(), campos),
              (QStringList{QString::fromUtf8("3|Años|5100"), QStringLiteral("20|Bono|5300")}))
        << "loaded and ordered on its first field";
    // The file was saved from group 1 and is loaded into group 0: the group tables share one
    // layout, and the file is not tied to a group number.
    otro.importaArchivo(*otro.datasetGrupo(0), grupo);
    EXPECT_EQ(filas(*otro.datasetGrupo(0), {QStringLiteral("CODIGO"), QStringLiteral("SUBCUENTA")}),
              QStringList{QStringLiteral("01|N")});

    QFile bueno(conceptos);
    ASSERT_TRUE(bueno.open(QIODevice::ReadOnly));
    const QByteArray bytes = bueno.readAll();
    bueno.close();
    // Half a packet, a packet one byte short, plain text and an empty file are all refused. The
    // last case is a sound packet of the concept table offered to a group table, so a readable
    // packet is not enough and its fields must fit as well.
    const struct
    {
        const char *nombre;
        QByteArray contenido;
        bool deGrupo;
    } malos[] = {
        {"cut.cds", bytes.left(bytes.size() / 2), false},
        {"cut-one.cds", bytes.left(bytes.size() - 1), false},
        {"noise.cds", QByteArray("no es un paquete de datos"), false},
        {"empty.cds", QByteArray(), false},
        {"other-table.cds", bytes, true},
    };
    for (const auto &m : malos) {
        SCOPED_TRACE(m.nombre);
        dir.writeFile(QString::fromLatin1(m.nombre), m.contenido);
        ClientDataSet &tabla = m.deGrupo ? *otro.datasetGrupo(0) : otro.cdsCtaConcepto();
        // Fields 0 and 2 are the code and the sub-account in both kinds of table, so one
        // comparison serves whichever table the case uses.
        const QStringList antes = filas(tabla, {tabla.fieldAt(0).fieldName(), tabla.fieldAt(2).fieldName()});
        try {
            otro.importaArchivo(tabla, dir.filePath(QString::fromLatin1(m.nombre)));
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(m.nombre))) << e.message().toStdString();
        }
        // A refused file must leave the rows as they were, so the content has to be checked before
        // the table is replaced.
        EXPECT_EQ(filas(tabla, {tabla.fieldAt(0).fieldName(), tabla.fieldAt(2).fieldName()}), antes);
    }
}

// The account filters of a journal: each kind over the typed value, a quote in it kept as one
// literal, joined to the account rows' condition.
TEST(DmConfigPoliza, accountFilterTexts)
{
    // Kinds 0 to 5 are contains, begins with and ends with, each followed by its negation. Kinds 6
    // and 7 are equal and different, 8 to 11 the order comparisons, and 12 and 13 test for an
    // empty text and ignore the typed value. The texts are compared exactly, including the blank
    // before NOT. Quotes in the value are doubled, so O'Brien becomes O''Brien inside the literal.
    const struct
    {
        int tipo;
        const char *valor;
        const char *condicion;
    } casos[] = {
        {0, "51", "CR_TITULO LIKE '%51%'"},
        {1, "51", " NOT (CR_TITULO LIKE '%51%')"},
        {2, "51", "CR_TITULO LIKE '51%'"},
        {3, "51", " NOT (CR_TITULO LIKE '51%')"},
        {4, "51", "CR_TITULO LIKE '%51'"},
        {5, "51", " NOT (CR_TITULO LIKE '%51')"},
        {6, "51", "CR_TITULO='51'"},
        {7, "51", "CR_TITULO<>'51'"},
        {8, "51", "CR_TITULO> '51'"},
        {9, "51", "CR_TITULO>= '51'"},
        {10, "51", "CR_TITULO< '51'"},
        {11, "51", "CR_TITULO<= '51'"},
        {12, "51", "CR_TITULO=''"},
        {13, "51", "CR_TITULO<>''"},
        {0, "O'Brien", "CR_TITULO LIKE '%O''Brien%'"},
        {6, "x' OR 'a'='a", "CR_TITULO='x'' OR ''a''=''a'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.condicion);
        EXPECT_EQ(condicionFiltroCuenta(c.tipo, QStringLiteral("CR_TITULO"), QString::fromLatin1(c.valor)),
                  QString::fromLatin1(c.condicion));
    }
    // Empty parts are skipped without leaving an AND behind. The two blanks after AND come from
    // the blank that starts the negated condition.
    EXPECT_EQ(filtroCuentasPoliza(QString(),
                                  condicionFiltroCuenta(3, QStringLiteral("CR_TITULO"), QStringLiteral("51")),
                                  QString()),
              QStringLiteral("CR_TIPO =0 AND  NOT (CR_TITULO LIKE '51%')"));
    // A value made of a single quote is the tightest case: doubled between the wildcards it gives
    // '%''%'.
    EXPECT_EQ(
        filtroCuentasPoliza(QStringLiteral("CR_OPER=1"), QString(),
                            condicionFiltroCuenta(0, QStringLiteral("CR_FORMULA"), QStringLiteral("'"))),
        QStringLiteral("CR_TIPO =0 AND CR_OPER=1 AND CR_FORMULA LIKE '%''%'"));

    // The filter with a quote is one the items accept, and it keeps only the matching row.
    ClientDataSet items;
    defineItems(items);
    agregaFila(items,
               {QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("O'Brien")});
    // This title differs from the other one only by the missing quote, so a filter that lost the
    // quote would keep the wrong row.
    agregaFila(items,
               {QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("OBrien")});
    items.setFilter(filtroCuentasPoliza(
        QString(), condicionFiltroCuenta(0, QStringLiteral("CR_TITULO"), QStringLiteral("O'B")), QString()));
    items.setFiltered(true);
    EXPECT_EQ(filas(items, {QStringLiteral("CR_TITULO")}), QStringList{QStringLiteral("O'Brien")});
}

} // namespace cardo
