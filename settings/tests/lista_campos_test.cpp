#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"

#include <gtest/gtest.h>

namespace cardo {

static CampoAdicional &listaCamposAgrega(ListaCampos &lista, ExCampoTipo tipo, const char *campo,
                                         const char *clasificacion = "", quint16 posicion = 0)
{
    return lista.add(tipo, QString(), QString::fromLatin1(campo), QString(),
                     QString::fromLatin1(clasificacion), posicion, ExMostrar::arSiempre, -1, 30, QString(),
                     false);
}

TEST(ListaCampos, namesFieldsByKindAndColumnNumber)
{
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
        EXPECT_EQ(campo.textoEscogido(), QStringLiteral("Talla ( %1 )").arg(QString::fromUtf8(c.nombre)));
    }
}

TEST(ListaCampos, listsUnusedAndChosenFieldsInOrderAndReleasesAGroup)
{
    ListaCampos lista;
    listaCamposAgrega(lista, ExCampoTipo::xctTexto, "CB_G_TEX_2", "A", 2);
    listaCamposAgrega(lista, ExCampoTipo::xctTexto, "CB_G_TEX_1", "A", 1);
    listaCamposAgrega(lista, ExCampoTipo::xctTexto, "CB_G_TEX_3", "B", 1);
    listaCamposAgrega(lista, ExCampoTipo::xctNumero, "CB_G_NUM_1");
    EXPECT_EQ(lista.cargarEscogidos(QStringLiteral("A")), (QStringList{"CB_G_TEX_1", "CB_G_TEX_2"}));
    EXPECT_EQ(lista.cargarDisponibles(), QStringList{"CB_G_NUM_1"});
    CampoAdicional *campo = lista.getCampoPorField(QStringLiteral("cb_g_tex_2"));
    ASSERT_NE(campo, nullptr);
    campo->letrero = QStringLiteral("Talla");
    campo->valorDefault = QStringLiteral("M");
    EXPECT_EQ(lista.getCampoPorField(QStringLiteral("  ")), nullptr);
    lista.borrarClasificacion(QStringLiteral("A"));
    EXPECT_EQ(lista.cargarDisponibles(), (QStringList{"CB_G_NUM_1", "CB_G_TEX_1", "CB_G_TEX_2"}));
    campo = lista.getCampoPorField(QStringLiteral("CB_G_TEX_2"));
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
    const Clasificacion nueva;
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
        EXPECT_EQ(lista.repetido(QString::fromUtf8(c.codigo), QString::fromUtf8(c.nombre), *c.original),
                  c.repetido);
    }
    EXPECT_EQ(lista.cargar(), (QStringList{"SALUD", "PERS"}));
    lista.borrar(QStringLiteral("SALUD"));
    EXPECT_EQ(lista.count(), 1);
    EXPECT_EQ(lista.busca(QStringLiteral("SALUD")), nullptr);
}

} // namespace cardo
