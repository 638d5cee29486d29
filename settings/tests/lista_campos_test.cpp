/*
 * Checks the in-memory lists of additional fields and of the groups they belong to, with no
 * database behind them. A field joins a group by carrying its code in clasificacion, and an empty
 * code means it is unused. The tests follow a field from there: the name and number read from its
 * column, its place among the chosen or available ones, its release when the group goes, and its
 * copy into another list. ListaClasificaciones is tested for repeated codes and names, order,
 * removal and copying.
 */
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"

#include <gtest/gtest.h>

namespace cardo {

// Returns a reference to the field inside the list, so a test can set the rest of its values
// directly. The tests finish with one such reference before adding the next field.
static CampoAdicional &listaCamposAgrega(ListaCampos &lista, ExCampoTipo tipo, const char *campo,
                                         const char *clasificacion = "", quint16 posicion = 0)
{
    // Leaves the caption, default and list of values empty, entidad at -1 and the width at 30. The
    // copy test picks other values than these on purpose.
    return lista.add(tipo, QString(), QString::fromLatin1(campo), QString(),
                     QString::fromLatin1(clasificacion), posicion, ExMostrar::arSiempre, -1, 30, QString(),
                     false);
}

TEST(ListaCampos, namesFieldsByKindAndColumnNumber)
{
    // The number comes from the end of the column: "CB_G_TEX_1" gives 1 and "CB_G_TEX10" gives 10,
    // the underscore filling the place of a missing digit. Columns without a number, the empty one
    // included, give 0.
    const struct
    {
        ExCampoTipo tipo;
        const char *campo;
        const char *nombre;
    } casos[] = {
        {ExCampoTipo::xctTexto, "CB_G_TEX_1", "Texto # 1"},
        {ExCampoTipo::xctTexto, "CB_G_TEX10", "Texto # 10"},
        {ExCampoTipo::xctNumero, "CB_G_NUM18", "Número # 18"},
        {ExCampoTipo::xctTabla, "CB_G_TAB_9", "Tabla # 9"},
        {ExCampoTipo::xctFecha, "CB_X", "Fecha # 0"},
        {ExCampoTipo::xctBooleano, "", "Si/No # 0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        ListaCampos lista;
        CampoAdicional &campo = listaCamposAgrega(lista, c.tipo, c.campo);
        EXPECT_EQ(campo.nombre(), QString::fromUtf8(c.nombre));
        campo.letrero = QStringLiteral("Talla");
        // Caption first, then the generated name: "Talla ( Texto # 1 )".
        EXPECT_EQ(campo.textoEscogido(), QStringLiteral("Talla ( %1 )").arg(QString::fromUtf8(c.nombre)));
    }
}

TEST(ListaCampos, listsUnusedAndChosenFieldsInOrderAndReleasesAGroup)
{
    // Position 2 is added before position 1, so the expected list of group A shows that posicion
    // decides, not the order of adding.
    ListaCampos lista;
    listaCamposAgrega(lista, ExCampoTipo::xctTexto, "CB_G_TEX_2", "A", 2);
    listaCamposAgrega(lista, ExCampoTipo::xctTexto, "CB_G_TEX_1", "A", 1);
    listaCamposAgrega(lista, ExCampoTipo::xctTexto, "CB_G_TEX_3", "B", 1);
    listaCamposAgrega(lista, ExCampoTipo::xctNumero, "CB_G_NUM_1");
    EXPECT_EQ(lista.cargarEscogidos(QStringLiteral("A")), (QStringList{"CB_G_TEX_1", "CB_G_TEX_2"}));
    EXPECT_EQ(lista.cargarDisponibles(), QStringList{"CB_G_NUM_1"});
    // Lookup ignores case and gives a pointer into the list, so the changes made through it are
    // what borrarClasificacion has to undo.
    CampoAdicional *campo = lista.getCampoPorField(QStringLiteral("cb_g_tex_2"));
    ASSERT_NE(campo, nullptr);
    campo->letrero = QStringLiteral("Talla");
    campo->valorDefault = QStringLiteral("M");
    // A blank name finds nothing and gives null.
    EXPECT_EQ(lista.getCampoPorField(QStringLiteral("  ")), nullptr);
    lista.borrarClasificacion(QStringLiteral("A"));
    // The fields of A become available again, and the number column comes first although it was
    // added last.
    EXPECT_EQ(lista.cargarDisponibles(), (QStringList{"CB_G_NUM_1", "CB_G_TEX_1", "CB_G_TEX_2"}));
    campo = lista.getCampoPorField(QStringLiteral("CB_G_TEX_2"));
    // Caption, default and position are emptied along with the group, so a field chosen again
    // later starts without its old values.
    EXPECT_TRUE(campo->letrero.isEmpty());
    EXPECT_TRUE(campo->valorDefault.isEmpty());
    EXPECT_EQ(campo->posicion, 0);
    EXPECT_EQ(lista.cargarEscogidos(QStringLiteral("B")), QStringList{"CB_G_TEX_3"});
}

TEST(ListaClasificaciones, aRepeatedCodeOrNameIsFoundIgnoringCaseAndTheOriginalItself)
{
    ListaClasificaciones lista;
    lista.add(QStringLiteral("PERS"), QStringLiteral("Personales"), 2, 61);
    lista.add(QStringLiteral("SALUD"), QStringLiteral("Salud"), 1, 61);
    // Stands for a group being added: it has no code or name of its own to leave out of the
    // comparison.
    const Clasificacion nueva;
    // A copy, so repetido must recognise the original by its values and not by its address in the
    // list.
    const Clasificacion salud = *lista.busca(QStringLiteral("SALUD"));
    const struct
    {
        const char *codigo;
        const char *nombre;
        const Clasificacion *original;
        bool repetido;
    } casos[] = {
        {"OTRA", "Otra", &nueva, false},       {"pers", "Otra", &nueva, true},
        {"OTRA", "SALUD", &nueva, true},       {"SALUD", "Salud y seguridad", &salud, false},
        {"SALUD", "personales", &salud, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.nombre);
        // "SALUD" with "Salud y seguridad" only meets the group being edited, so it is no repeat.
        // "SALUD" with "personales" meets the name of the other group and is one, whatever the
        // case of its letters.
        EXPECT_EQ(lista.repetido(QString::fromUtf8(c.codigo), QString::fromUtf8(c.nombre), *c.original),
                  c.repetido);
    }
    // Ordered by position: SALUD has 1 and PERS 2, though PERS was added first.
    EXPECT_EQ(lista.cargar(), (QStringList{"SALUD", "PERS"}));
    lista.borrar(QStringLiteral("SALUD"));
    EXPECT_EQ(lista.count(), 1);
    EXPECT_EQ(lista.busca(QStringLiteral("SALUD")), nullptr);
}

TEST(ListaCampos, findsTheCaptionOfAnEntityAndTheTextColumnOfAFlag)
{
    ListaCampos lista;
    listaCamposAgrega(lista, ExCampoTipo::xctTabla, "CB_G_TAB_1").entidad = 3; // not used
    lista.getCampoPorField(QStringLiteral("CB_G_TAB_1"))->letrero = QStringLiteral("Sin usar");
    // Has the same entidad and a group, but is not a table field, so its caption must be passed
    // over.
    CampoAdicional &texto = listaCamposAgrega(lista, ExCampoTipo::xctTexto, "CB_G_TEX_1", "PERS");
    texto.entidad = 3;
    texto.letrero = QStringLiteral("No es tabla");
    CampoAdicional &ciudad = listaCamposAgrega(lista, ExCampoTipo::xctTabla, "CB_G_TAB_2", "PERS");
    ciudad.entidad = 3;
    ciudad.letrero = QStringLiteral("Ciudad de origen");
    // A second table field that also qualifies; the caption of the first one, "Ciudad de origen",
    // must win.
    CampoAdicional &otra = listaCamposAgrega(lista, ExCampoTipo::xctTabla, "CB_G_TAB_3", "PERS");
    otra.entidad = 3;
    otra.letrero = QStringLiteral("Segunda");
    const struct
    {
        qint16 entidad;
        const char *letrero;
    } casos[] = {{3, "Ciudad de origen"}, {4, ""}, {-1, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entidad);
        EXPECT_EQ(lista.getLetreroEntidad(c.entidad), QString::fromUtf8(c.letrero));
    }

    // campoTexto swaps the letters BOL for DES, found in either case, and leaves the rest as
    // written: "cb_g_bol10" becomes "cb_g_DES10". A column without them comes back unchanged.
    const struct
    {
        const char *campo;
        const char *texto;
    } columnas[] = {{"CB_G_BOL_1", "CB_G_DES_1"}, {"cb_g_bol10", "cb_g_DES10"}, {"CB_G_TEX_1", "CB_G_TEX_1"}};
    for (const auto &c : columnas) {
        SCOPED_TRACE(c.campo);
        ListaCampos una;
        EXPECT_EQ(listaCamposAgrega(una, ExCampoTipo::xctBoolStr, c.campo).campoTexto(),
                  QString::fromLatin1(c.texto));
    }
}

TEST(ListaCampos, assignCopiesEveryValueAndLeavesTheSourceAlone)
{
    ListaCampos fuente;
    // Every value differs from those of listaCamposAgrega, so one that is not copied shows up
    // below.
    fuente.add(ExCampoTipo::xctCombo, QStringLiteral("Estado civil"), QStringLiteral("CB_G_TEX10"),
               QStringLiteral("Soltero"), QStringLiteral("PERS"), 4, ExMostrar::arLleno, 7, 50,
               QStringLiteral("Soltero,Casado"), true);
    ListaCampos copia;
    // assign replaces what the list held: this field must be gone, leaving a count of 1.
    listaCamposAgrega(copia, ExCampoTipo::xctTexto, "CB_G_TEX_1");
    copia.assign(fuente);
    // Assigning a list to itself must keep its contents, which an assign that clears the target
    // first would lose.
    copia.assign(copia);
    ASSERT_EQ(copia.count(), 1);
    const CampoAdicional &c = copia.at(0);
    EXPECT_EQ(c.tipo, ExCampoTipo::xctCombo);
    EXPECT_EQ(c.letrero, QStringLiteral("Estado civil"));
    EXPECT_EQ(c.campo, QStringLiteral("CB_G_TEX10"));
    EXPECT_EQ(c.valorDefault, QStringLiteral("Soltero"));
    EXPECT_EQ(c.clasificacion, QStringLiteral("PERS"));
    EXPECT_EQ(c.posicion, 4);
    EXPECT_EQ(c.mostrar, ExMostrar::arLleno);
    EXPECT_EQ(c.entidad, 7);
    EXPECT_EQ(c.anchoTexto, 50);
    EXPECT_EQ(c.valoresTexto, QStringLiteral("Soltero,Casado"));
    EXPECT_TRUE(c.obligatorio);
    // Not passed to add; it is the number read from "CB_G_TEX10".
    EXPECT_EQ(c.indice, 10);
    // Changing the copy must not reach the source, so the two lists cannot share their fields.
    copia.getCampoPorField(QStringLiteral("CB_G_TEX10"))->letrero = QStringLiteral("Otro");
    EXPECT_EQ(fuente.at(0).letrero, QStringLiteral("Estado civil"));

    ListaClasificaciones grupos;
    // The two values make 24, with which both permissions checked below are granted; the 8 given
    // to a later group does not allow printing.
    grupos.add(QStringLiteral("PERS"), QStringLiteral("Personales"), 2, 8 | 16);
    ListaClasificaciones otros;
    otros.add(QStringLiteral("X"), QStringLiteral("X"), 0, 0);
    otros.assign(grupos);
    ASSERT_EQ(otros.count(), 1);
    EXPECT_EQ(otros.at(0).codigo, QStringLiteral("PERS"));
    EXPECT_EQ(otros.at(0).nombre, QStringLiteral("Personales"));
    EXPECT_EQ(otros.at(0).posicion, 2);
    EXPECT_TRUE(otros.at(0).puedeModificar());
    EXPECT_TRUE(otros.at(0).puedeImprimir());
    otros.add(QStringLiteral("Y"), QStringLiteral("Y"), 0, 8);
    EXPECT_FALSE(otros.at(1).puedeImprimir());
    // The group added to the copy did not reach the source.
    EXPECT_EQ(grupos.count(), 1);
}

} // namespace cardo
