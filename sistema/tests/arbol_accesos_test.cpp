/*
 * Builds access-rights trees, from the catalogue or from a few hand-written nodes, and checks
 * their shape, their error texts and the way 16-bit masks turn into ticks and back. Helpers
 * flatten a tree and the catalogue into the same text lines, so one list comparison covers the
 * whole structure. Nodes are plain indexes, found through a caption path or an element number, and
 * a subtree fills the consecutive indexes from its node up to, but not including, its fin. The
 * mask tests write with fijaDerechoNodo and read back with derechoNodo and textoDerecho; the tick
 * tests toggle with cambiaNodo and look at ancestors and descendants.
 */
#include "foundation/error.h"
#include "sistema/arbol_accesos.h"
#include "foundation/catalogo_derechos.h"
#include "sistema/dm_sistema.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

namespace {

// The elements of a built tree with their right children, one line each, as the catalogue's rows
// read: "level number caption [children]".
QStringList arbolElementos(const ArbolAccesos &arbol)
{
    QStringList lineas;
    for (int i = 0; i < arbol.size(); ++i) {
        const NodoAcceso &n = arbol.nodo(i);
        // Rights are nodes of the same tree, so they are passed over here and appear inside the
        // brackets of the element that owns them.
        if (!n.elemento) {
            continue;
        }
        QStringList derechos;
        for (const int h : n.hijos) {
            // An element child gets its own line from the outer loop; listing it here as well
            // would make a sub-element look like a right.
            if (!arbol.nodo(h).elemento) {
                derechos.append(arbol.nodo(h).caption);
            }
        }
        // The last two texts go in through one arg call, which replaces both markers in a single
        // pass, so a percent sign with a digit inside a caption is not taken for a marker.
        lineas.append(
            QStringLiteral("%1 %2 %3 [%4]").arg(n.nivel).arg(n.numero).arg(n.caption, derechos.join(u'|')));
    }
    return lineas;
}

// Gives the lines that arbolElementos must return for a tree built with the same arguments.
// Nothing is sorted, so the order of the rows is part of what is compared. The lines in
// adicionales are ready made and stand in for a row marked adicionales; with an empty list that
// row leaves no trace.
QStringList catalogoEsperado(bool plazas, const QStringList &adicionales)
{
    // A letter missing from this table would come out of value() as an empty caption, and the
    // comparison with the tree would then show an empty place between the bars.
    static const QHash<QChar, QString> letras{{u'C', QStringLiteral("Consultar")},
                                              {u'A', QStringLiteral("Agregar")},
                                              {u'B', QStringLiteral("Borrar")},
                                              {u'M', QStringLiteral("Modificar")},
                                              {u'I', QStringLiteral("Imprimir")}};
    QStringList lineas;
    for (const FilaCatalogoDerechos &f : catalogoDerechos()) {
        // A row bound to one mode is dropped in the other, and a row bound to neither passes both
        // tests. With plazas false, for instance, a ConPlazas row is skipped and a SinPlazas row
        // stays.
        if ((f.plazas == PlazasDerecho::ConPlazas && !plazas) ||
            (f.plazas == PlazasDerecho::SinPlazas && plazas)) {
            continue;
        }
        if (f.adicionales) {
            lineas.append(adicionales);
            continue;
        }
        QStringList derechos;
        // A special row spells its captions out between bars, while an ordinary row has one letter
        // per right: "CM" becomes Consultar and Modificar. Skipping empty parts lets an empty
        // special text mean no rights instead of one nameless right.
        if (f.especiales) {
            derechos = QString::fromUtf8(f.derechos).split(u'|', Qt::SkipEmptyParts);
        } else {
            for (const QChar c : QString::fromUtf8(f.derechos)) {
                derechos.append(letras.value(c));
            }
        }
        lineas.append(QStringLiteral("%1 %2 %3 [%4]")
                          .arg(f.nivel)
                          .arg(f.numero)
                          .arg(QString::fromUtf8(f.caption), derechos.join(u'|')));
    }
    return lineas;
}

// The node of a path of captions, which the test requires to exist.
int arbolNodo(const ArbolAccesos &arbol, const QString &ruta)
{
    // A fatal assertion cannot be used in a function that returns a value, so a missing path is
    // reported and the negative index is still returned. A caller that goes on to use it as an
    // index has to stop by itself, as the mask test does.
    const int i = arbol.buscaRuta(ruta.split(u'>'));
    EXPECT_GE(i, 0) << ruta.toStdString();
    return i;
}

// Looks at the direct children alone, in their order in the tree, and counts element children as
// well as rights, because a positional mask can tick either.
QStringList arbolPrendidos(const ArbolAccesos &arbol, int i)
{
    QStringList lista;
    for (const int h : arbol.nodo(i).hijos) {
        if (arbol.nodo(h).prendido) {
            lista.append(arbol.nodo(h).caption);
        }
    }
    return lista;
}

} // namespace

TEST(ArbolAccesosCatalogo, theScreensTreeFollowsTheCatalogueWithAndWithoutPlazas)
{
    for (const bool plazas : {true, false}) {
        SCOPED_TRACE(plazas ? "con plazas" : "sin plazas");
        ArbolAccesos arbol(ArbolDerechos::adCardo);
        construyeArbolPantallas(arbol, plazas, {});
        EXPECT_EQ(arbolElementos(arbol), catalogoEsperado(plazas, {}));
        // The fixed totals catch a catalogue that loses rows, which the comparison above would
        // miss as both sides read the same table. The difference of two agrees with the
        // registrations below: plazas add 520 and drop 33, 35 and 216, while 34 just swaps its
        // caption.
        EXPECT_EQ(arbolElementos(arbol).size(), plazas ? 740 : 742);
        EXPECT_FALSE(arbol.hayAdicionales());
        EXPECT_LT(arbol.buscaNumero(8), 0);
        // The registrations of the employees: job positions replace the shift, area and multiple
        // changes, and number 34 changes its caption.
        const int registro = arbolNodo(arbol, QStringLiteral("Empleados>Registro"));
        QStringList hijos;
        for (const int h : arbol.nodo(registro).hijos) {
            hijos.append(QStringLiteral("%1 %2").arg(arbol.nodo(h).numero).arg(arbol.nodo(h).caption));
        }
        // Comparing contains() with the mode checks both directions at once: the row must be there
        // with plazas and must be absent without them.
        EXPECT_EQ(hijos.contains(QStringLiteral("520 Cambio de Plaza")), plazas);
        EXPECT_EQ(hijos.contains(QString::fromUtf8("34 Cambio de Clasificación")), plazas);
        EXPECT_EQ(hijos.contains(QStringLiteral("34 Cambio de Puesto")), !plazas);
        for (const char *fila : {"33 Cambio de Turno", "35 Cambio de Area", "216 Cambios Múltiples"}) {
            EXPECT_EQ(hijos.contains(QString::fromUtf8(fila)), !plazas) << fila;
        }
    }
}

TEST(ArbolAccesosCatalogo, theAdditionalDataElementStandsInItsPlaceWithOneChildPerGroup)
{
    ArbolAccesos arbol(ArbolDerechos::adCardo);
    // The groups are passed in reverse, so it is posicion that puts Datos Extra first. Their
    // element numbers come out as 9999 plus llave: 0 gives 9999 and 7 gives 10006.
    construyeArbolPantallas(
        arbol, false,
        {{.codigo = QStringLiteral("B"), .titulo = QStringLiteral("Beneficios"), .posicion = 2, .llave = 7},
         {.codigo = QStringLiteral("A"),
          .titulo = QStringLiteral("Datos Extra"),
          .posicion = 1,
          .llave = 0}});
    EXPECT_EQ(arbolElementos(arbol),
              catalogoEsperado(false, {QStringLiteral("2 8 Adicionales []"),
                                       QStringLiteral("3 9999 Datos Extra [Consultar|Modificar|Imprimir]"),
                                       QStringLiteral("3 10006 Beneficios [Consultar|Modificar|Imprimir]")}));
    const int adicionales = arbol.buscaNumero(8);
    ASSERT_GE(adicionales, 0);
    const NodoAcceso &padre = arbol.nodo(arbol.nodo(adicionales).padre);
    const auto lugar = std::find(padre.hijos.begin(), padre.hijos.end(), adicionales);
    // The neighbours of this iterator are read below, which would run past the list if the element
    // were not found among its parent's children.
    ASSERT_NE(lugar, padre.hijos.end());
    // In tree order it follows 777 (the last element of "Otros") and comes before 584.
    EXPECT_EQ(arbol.nodo(arbol.nodo(adicionales - 1).padre).numero, 777);
    // Sibling order names another neighbour than tree order: 777 lies inside the subtree of 7, and
    // 7 is the sibling that comes right before.
    EXPECT_EQ(arbol.nodo(*(lugar - 1)).numero, 7);
    EXPECT_EQ(arbol.nodo(*(lugar + 1)).numero, 584);
    // The range is half open and starts after element 8 itself, so it covers the groups together
    // with their rights.
    EXPECT_EQ(arbol.adicionalesDesde(), adicionales + 1);
    EXPECT_EQ(arbol.adicionalesHasta(), arbol.nodo(adicionales).fin);
    EXPECT_EQ(arbol.nodo(arbol.buscaNumero(10006)).clave, QStringLiteral("B"));
    // The groups' own numbers lie outside the screens store and inside theirs.
    EXPECT_FALSE(arbol.esDerechoGuardado(arbol.buscaNumero(10006), ArbolDerechos::adCardo));
    EXPECT_TRUE(arbol.esDerechoGuardado(arbol.buscaNumero(10006), ArbolDerechos::adAdicionales));
}

// Each case feeds steps to a fresh tree until one throws, and the whole message is compared, with
// number, caption and level filled in. If nothing throws, mensaje stays empty and the case fails,
// since no expected text is empty.
TEST(ArbolAccesosCatalogo, aMalformedTableRaisesEachBuildersError)
{
    struct Paso
    {
        // Any other value goes to agregaElemento, including the -2 that one case uses to step out
        // of the structure.
        int nivel; // -1: a right child
        int numero;
        const char *caption;
    };
    const struct
    {
        const char *nombre;
        std::vector<Paso> pasos;
        const char *error;
    } casos[] = {
        {"sin padre",
         {{1, 3, "Identificación"}},
         "No Hay Nodo Padre Al Cual Agregar El Elemento 3 = \"Identificación\" En El Nivel 1"},
        {"salta un nivel",
         {{0, 1, "Empleados"}, {2, 3, "Identificación"}},
         "El Elemento 3 = \"Identificación\" En El Nivel 2 No Tiene Un Padre En El Nivel Anterior"},
        {"se sale",
         {{0, 1, "Empleados"}, {1, 2, "Datos"}, {2, 3, "Identificación"}, {-1, 0, "Consultar"}, {-2, 9, "X"}},
         "El Elemento 9 = \"X\" En El Nivel -2 Se Sale De Estructura"},
        {"derecho sin elemento",
         {{-1, 0, "Consultar"}},
         "No Hay Nodo Padre Al Cual Agregar El Derecho \"Consultar\""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        ArbolAccesos arbol(ArbolDerechos::adCardo);
        QString mensaje;
        try {
            for (const Paso &p : c.pasos) {
                if (p.nivel == -1) {
                    arbol.agregaDerecho(QString::fromUtf8(p.caption));
                } else {
                    arbol.agregaElemento(p.nivel, p.numero, QString::fromUtf8(p.caption));
                }
            }
        } catch (const Error &e) {
            mensaje = e.message();
        }
        EXPECT_EQ(mensaje, QString::fromUtf8(c.error));
    }
    // A lower level with an ancestor of that level adds a sibling after the ancestor's siblings.
    ArbolAccesos arbol(ArbolDerechos::adCardo);
    // The levels 0, 1, 2, 1, 0 make A with the children B and D, C below B, and E as a second
    // root. D has to climb from C past B to find its parent at level 0.
    arbol.agregaElemento(0, 1, QStringLiteral("A"));
    arbol.agregaElemento(1, 2, QStringLiteral("B"));
    arbol.agregaElemento(2, 3, QStringLiteral("C"));
    arbol.agregaElemento(1, 4, QStringLiteral("D"));
    arbol.agregaElemento(0, 5, QStringLiteral("E"));
    EXPECT_EQ(arbol.nodo(arbol.buscaNumero(4)).padre, arbol.buscaNumero(1));
    EXPECT_EQ(arbol.raices(), (std::vector<int>{arbol.buscaNumero(1), arbol.buscaNumero(5)}));
}

TEST(ArbolAccesosMascaras, masksBecomeTicksAndBackForEveryKindOfNode)
{
    ArbolAccesos pantallas(ArbolDerechos::adCardo);
    construyeArbolPantallas(pantallas, false,
                            {{.codigo = QStringLiteral("A"),
                              .titulo = QStringLiteral("Datos Extra"),
                              .posicion = 1,
                              .llave = 4}});
    ArbolAccesos clasificaciones(ArbolDerechos::adClasifi);
    construyeArbolClasificaciones(clasificaciones,
                                  {{3, QStringLiteral("Nómina")}, {5, QStringLiteral("Kardex")}});
    ArbolAccesos entidades(ArbolDerechos::adEntidades);
    construyeArbolEntidades(entidades,
                            {{.modulo = 1,
                              .nombreModulo = QStringLiteral("Recursos Humanos"),
                              .codigo = 10,
                              .titulo = QStringLiteral("Empleados"),
                              .tabla = QStringLiteral("COLABORA")}},
                            {QStringLiteral("Recursos Humanos")});
    const struct
    {
        const char *ruta;
        ArbolAccesos *arbol;
        TipoNodoAcceso tipo;
        // The mask as stored, given both to fijaDerechoNodo and to textoDerecho; the text is
        // therefore made from this value and not from the ticks.
        qint16 mascara;
        const char *prendidos; // the ticked children, "|" between
        bool nodo;
        // What derechoNodo reads back from the ticks. It differs from the mask where several bits
        // collapse into one flag: 3 on a Bandera and 5 on an Agrupador both return 1.
        qint16 regreso;
        const char *texto;
    } casos[] = {
        // Bits by caption: the special permissions of the Kardex are bits 5 and 6.
        {"Empleados>Expediente>Kardex", &pantallas, TipoNodoAcceso::Bit, 1 | 32 | 64,
         "Consultar|Borrar/Modif. Movs. Sistema|Restringir Consulta Movs. Sistema", true, 97,
         "Consultar,Borrar/Modif. Movs. Sistema,Restringir Consulta Movs. Sistema"},
        {"Consultas>Envíos Programados", &pantallas, TipoNodoAcceso::Bit, 32, "Inscribir Roles Envios", true,
         32, "Inscribir Roles Envios"},
        {"Empleados>Datos>Identificación", &pantallas, TipoNodoAcceso::Bit, 0, "", false, 0,
         "Ningún Derecho"},
        // By position: "Agregar" is the first child of "Alta", so bit 0.
        {"Empleados>Registro>Alta", &pantallas, TipoNodoAcceso::BanderaPosicional, 1 | 8,
         "Agregar|Modificar # de empleado automático", true, 9, "Agregar,Modificar # de empleado automático"},
        // An element child counts by its place among the rights.
        {"Supervisores>Grupos", &pantallas, TipoNodoAcceso::BanderaPosicional, 32,
         "Grupos de otros supervisores", true, 32, "Grupos de otros supervisores"},
        // A plain flag: below a heading, or a flag number, or a heading itself.
        {"Empleados>Registro>Baja", &pantallas, TipoNodoAcceso::Bandera, 1, "", true, 1, "S"},
        {"Nóminas>Exceder Límite de Monto en Excepciones", &pantallas, TipoNodoAcceso::Bandera, 3, "", true,
         1, "S"},
        {"Consultas>Configurador de Reporteador>Reporteador>Reportes", &pantallas, TipoNodoAcceso::Bandera, 0,
         "", false, 0, "Ningún Derecho"},
        {"Empleados>Datos", &pantallas, TipoNodoAcceso::Agrupador, 5, "", true, 1, "S"},
        {"Empleados>Datos", &pantallas, TipoNodoAcceso::Agrupador, 0, "", false, 0, "N"},
        {"Empleados>Datos>Adicionales>Datos Extra", &pantallas, TipoNodoAcceso::Bit, 8 | 16,
         "Modificar|Imprimir", true, 24, "Modificar,Imprimir"},
        {"Nómina", &clasificaciones, TipoNodoAcceso::Bit, 2 | 8, "Agregar|Modificar", true, 10,
         "Agregar,Modificar"},
        {"Recursos Humanos>Empleados  ( COLABORA )", &entidades, TipoNodoAcceso::Bandera, 1, "", true, 1,
         "S"},
        // Bit 15 counts as unset: its value is negative as a signed 16-bit number.
        {"Nómina", &clasificaciones, TipoNodoAcceso::Bit, qint16(-32768), "", false, 0, "Ningún Derecho"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta);
        ArbolAccesos &arbol = *c.arbol;
        const int i = arbolNodo(arbol, QString::fromUtf8(c.ruta));
        ASSERT_GE(i, 0);
        EXPECT_EQ(arbol.tipoNodo(i), c.tipo);
        // Everything starts ticked so that a mask has to clear children as well as set them; from
        // a blank tree a bit left standing would go unseen. The same start shows that a flag
        // leaves its children alone.
        arbol.fijaEstadoArbol(true);
        arbol.fijaDerechoNodo(i, c.mascara);
        if (c.tipo == TipoNodoAcceso::Bit || c.tipo == TipoNodoAcceso::BanderaPosicional) {
            EXPECT_EQ(arbolPrendidos(arbol, i).join(u'|'), QString::fromUtf8(c.prendidos));
        } else {
            // A flag or a grouping keeps its children's ticks.
            for (const int h : arbol.nodo(i).hijos) {
                EXPECT_TRUE(arbol.nodo(h).prendido);
            }
        }
        EXPECT_EQ(arbol.nodo(i).prendido, c.nodo);
        EXPECT_EQ(arbol.derechoNodo(i), c.regreso);
        EXPECT_EQ(arbol.textoDerecho(i, c.mascara), QString::fromUtf8(c.texto));
    }
}

TEST(ArbolAccesosMascaras, ticksCarryUpAndDownTheTree)
{
    ArbolAccesos arbol(ArbolDerechos::adCardo);
    construyeArbolPantallas(arbol, false, {});
    const int empleados = arbolNodo(arbol, QStringLiteral("Empleados"));
    const int datos = arbolNodo(arbol, QStringLiteral("Empleados>Datos"));
    const int identificacion = arbolNodo(arbol, QString::fromUtf8("Empleados>Datos>Identificación"));
    const int consultar = arbolNodo(arbol, QString::fromUtf8("Empleados>Datos>Identificación>Consultar"));
    const int imprimir = arbolNodo(arbol, QString::fromUtf8("Empleados>Datos>Identificación>Imprimir"));
    const int contratacion = arbolNodo(arbol, QString::fromUtf8("Empleados>Datos>Contratación"));

    // Ticking a right child ticks every ancestor and nothing beside it.
    arbol.cambiaNodo(consultar);
    for (const int i : {consultar, identificacion, datos, empleados}) {
        EXPECT_TRUE(arbol.nodo(i).prendido) << arbol.nodo(i).caption.toStdString();
    }
    EXPECT_FALSE(arbol.nodo(imprimir).prendido);
    EXPECT_FALSE(arbol.nodo(contratacion).prendido);
    // Consultar is bit 0, so this one tick gives the mask 1.
    EXPECT_EQ(arbol.derechoNodo(identificacion), 1);

    // Unticking the last ticked child unticks the ancestors left without a ticked child.
    arbol.cambiaNodo(contratacion);
    arbol.cambiaNodo(consultar);
    EXPECT_FALSE(arbol.nodo(identificacion).prendido);
    EXPECT_TRUE(arbol.nodo(datos).prendido) << "Contratación is still ticked";
    arbol.cambiaNodo(contratacion);
    for (const int i : {identificacion, datos, empleados}) {
        EXPECT_FALSE(arbol.nodo(i).prendido) << arbol.nodo(i).caption.toStdString();
    }

    // A node takes its whole subtree with it.
    arbol.cambiaNodo(datos);
    for (int d = datos; d < arbol.nodo(datos).fin; ++d) {
        EXPECT_TRUE(arbol.nodo(d).prendido) << arbol.nodo(d).caption.toStdString();
    }
    EXPECT_TRUE(arbol.nodo(empleados).prendido);
    // The element offers Consultar, Modificar and Imprimir, which makes 1 + 8 + 16 = 25; the bits
    // of rights it has no child for stay unset.
    EXPECT_EQ(arbol.derechoNodo(identificacion), 1 | 8 | 16);
    arbol.cambiaNodo(datos);
    // Datos was the one ticked branch left, so turning it off has to clear Empleados above it too,
    // which is why the loop starts there.
    for (int d = empleados; d < arbol.nodo(empleados).fin; ++d) {
        EXPECT_FALSE(arbol.nodo(d).prendido) << arbol.nodo(d).caption.toStdString();
    }

    // A module heading of the entities follows its entities.
    ArbolAccesos entidades(ArbolDerechos::adEntidades);
    // The second entity has an empty module name, which becomes the caption "< Sin Módulo >" on
    // its heading.
    construyeArbolEntidades(
        entidades,
        {{1, QStringLiteral("Nómina"), 10, QStringLiteral("Periodos"), QStringLiteral("PERIODO")},
         {2, {}, 11, QStringLiteral("Otras"), QStringLiteral("OTRA")},
         {1, QStringLiteral("Nómina"), 12, QStringLiteral("Conceptos"), QStringLiteral("CONCEPTO")}});
    QStringList raices;
    for (const int r : entidades.raices()) {
        raices.append(entidades.nodo(r).caption);
    }
    EXPECT_EQ(raices, (QStringList{QStringLiteral("Nómina"), QString::fromUtf8("< Sin Módulo >"),
                                   QStringLiteral("Nómina")}))
        << "a module met again after another gets a second heading";
    // Entity 12 lies below the third heading, so once actualizaModulos has derived the headings
    // from their entities, the first one, with the same caption, must still be unticked.
    entidades.fijaDerechoNodo(entidades.buscaNumero(12), 1);
    entidades.actualizaModulos();
    EXPECT_FALSE(entidades.nodo(entidades.raices()[0]).prendido);
    EXPECT_TRUE(entidades.nodo(entidades.raices()[2]).prendido);
}

} // namespace cardo
