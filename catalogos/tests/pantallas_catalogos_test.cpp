/*
 * Runs the same four checks on each catalogue browse screen, with one table row of expected values
 * per screen. The fixture builds the screen from its registry class on the demo company, connects
 * and shows it, and swaps the edit dialogs for hooks that only note which data set asked. Each
 * test then compares what the grid and the message boxes show with the table row, and counts rows
 * on the server to prove that nothing was written. Emptying the screen is done with a filter that
 * stays on, so the tests that need it leave that step for the end.
 */
#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/costeo.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/buscador.h"
#include "ui/search/busqueda.h"
#include "ui/tablas/pantalla_tabla.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace cardo {

// One browse screen of the catalogues on the demo company: registry class, caption, columns in
// order, grid mode, the caption of the column with the row count (empty: none), the captions of
// the columns that may be grouped (empty: no grouping), the search with a code to find (its
// kind, key caption), the operations after which the columns are fitted, its rights index and the
// server's table with its key.
struct PantallaCatalogoCaso
{
    // Also becomes the suffix of the test's name and of its captures, so it has to be unique in
    // the table and made of letters, digits or underscores, as googletest demands of parameter
    // names.
    const char *clase;
    const char *caption;
    // Captions joined by '|' and compared as a whole list, so a missing, extra or reordered column
    // fails.
    const char *titulos;
    bool modoGrid;
    // Empty means that the screen has no count column and no visible footer, as for CatRSocial.
    const char *conteo;
    // Joined by '|'; the first one is the column that the test really groups by, the others are
    // only asked whether they can be grouped.
    const char *agrupables;
    // Ninguna and Inactiva both open nothing, but they differ in canLookup(): it is false for
    // Ninguna and true for Inactiva.
    BusquedaTabla busqueda;
    // Goes after "Búsqueda de " in the title of the empty-catalogue box, so punctuation counts:
    // "Proveedor:" keeps its colon.
    const char *llaveBusqueda;
    const char *codigo;
    // Bit mask of AjusteTabla values; an operation whose bit is set must fit the columns exactly
    // once, the others not at all.
    unsigned ajuste;
    // Compared with the screen's own index and used to deny one right at a time, so a wrong number
    // fails in both places.
    int derecho;
    const char *tabla;
    // Field name in the screen's data set; the search test reads and locates codes through it.
    const char *llave;
};

// The fixture owns one screen at a time, already connected and visible when a test body starts.
class PantallasCatalogosTest : public TablasEndToEndTest,
                               public ::testing::WithParamInterface<PantallaCatalogoCaso>
{
protected:
    // The base goes first because everything after it works on the data module. A failed ASSERT
    // here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        // The edit dialogs are the data module's: here the hook only says which data set asked,
        // and leaves the row as it was.
        catalogos->abreEdicion = [this](const QString &dataSet) {
            // Tests compare this list exactly, so a dialog asked for twice would show up as a
            // second entry.
            abiertos.append(dataSet);
            // An add or a modify may arrive with the row already in edit state; cancelling it is
            // what lets the tests expect changeCount() to be 0 afterwards. A name without a data
            // set is only noted.
            if (VelaClientDataSet *ds = catalogos->dataSet(dataSet); ds != nullptr && ds->isEditing()) {
                ds->cancel();
            }
        };
        // The costing concepts add in bulk through their chooser: it says so the same way.
        estadoCosteo(*catalogos).muestraAgregaConceptos = [this] {
            // The same name as the screen's configured data set, so the rights test can treat this
            // screen like the others.
            abiertos.append(QStringLiteral("cdsCosteoCriteriosPorConcepto"));
        };
        const PantallaCatalogoCaso &c = GetParam();
        // The per-shift holidays show the current shift's list: the demo keeps its own under MAT.
        if (qstrcmp(c.clase, "CatFestTurno") == 0) {
            // Must come before the screen is created and connected, since it takes its shift from
            // the current row of this data set.
            VelaLookupDataSet &turnos = catalogos->cdsTurnos();
            turnos.conectar();
            ASSERT_TRUE(turnos.locate(QStringLiteral("TU_CODIGO"), QStringLiteral("MAT")));
        }
        // No Qt parent is given: the unique_ptr is the sole owner.
        pantalla.reset(creaPantallaCatalogo(*catalogos, QString::fromLatin1(c.clase), nullptr));
        ASSERT_NE(pantalla, nullptr);
        ASSERT_TRUE(pantalla->doConnect());
        pantalla->resize(900, 500);
        // Qt reports a child as visible only when its ancestors are shown, so the checks on the
        // group box and the footer need the screen on display.
        pantalla->show();
        ASSERT_NE(pantalla->tabla(), nullptr);
    }
    void TearDown() override
    {
        // Null when SetUp stopped before creating the screen.
        if (pantalla != nullptr) {
            pantalla->doDisconnect();
        }
        // The screen was built on the data module, so it is destroyed before the edit hooks are
        // released and before the base takes its own things down.
        pantalla.reset();
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    // Counts the whole table straight on the server, past the data set. Both holiday screens name
    // FESTIVO, so the figure can exceed the rows on screen; it is only compared with an earlier
    // count of the same table.
    int enServidor()
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(GetParam().tabla)))
            .toInt();
    }

    // The captions of the shown columns as the user sees them, left to right.
    QStringList titulos() const { return titulosVisibles(*pantalla->grid()); }

    // Searches the model's headers, hidden columns included, and returns the model index of the
    // first match, or -1. Indexes are looked up by caption because the table knows columns only by
    // what the user reads.
    int columna(const QString &titulo) const
    {
        const auto *m = pantalla->grid()->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() == titulo) {
                return c;
            }
        }
        return -1;
    }

    // Every row hidden by a filter: the screen as on an empty catalogue.
    void vacia()
    {
        VelaClientDataSet &ds = *pantalla->tabla();
        // The handler is set before the filter is switched on, so that it is in place when the
        // rows are evaluated. Nothing switches it off again: call this after the checks that need
        // rows.
        ds.events().onFilterRecord = [](ClientDataSet &) { return false; };
        ds.setFiltered(true);
    }

    QStringList abiertos;
    // Declared in the fixture so that TearDown can disconnect it even when a test body ends early
    // on an ASSERT.
    std::unique_ptr<PantallaTabla> pantalla;
};

// Caption, columns in order, grid mode, the row count under its column (0 when the catalogue
// shows nothing) and grouping only by the columns the screen allows.
TEST_P(PantallasCatalogosTest, opensWithItsColumnsCountAndGrouping)
{
    const PantallaCatalogoCaso &c = GetParam();
    VelaGrid &grid = *pantalla->grid();
    // Texts with accents are read as UTF-8; class, table and field names are plain ASCII, for
    // which Latin-1 is enough.
    EXPECT_EQ(pantalla->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(pantalla->indexDerechos(), c.derecho);
    EXPECT_EQ(titulos(), QString::fromUtf8(c.titulos).split(u'|'));
    EXPECT_EQ(grid.modoGrid(), c.modoGrid);
    // Taken before any grouping or filtering, as the reference for both the footer and the sum of
    // the groups.
    const int filas = grid.model()->rowCount();
    EXPECT_GT(filas, 0) << "the demo company has rows";
    const QString conteo = QString::fromUtf8(c.conteo);
    if (conteo.isEmpty()) {
        EXPECT_EQ(pantalla->columnaConteo(), -1);
        EXPECT_FALSE(grid.isFooterVisible());
    } else {
        ASSERT_EQ(pantalla->columnaConteo(), columna(conteo));
        // simplified() drops padding around the footer text, so 12 rows must read "Registros: 12".
        EXPECT_EQ(grid.textoPie(columna(conteo)).simplified(), QStringLiteral("Registros: %1").arg(filas));
    }

    // Splitting an empty text gives a list with one empty entry, not an empty list, and the screen
    // would then seem to allow grouping; hence the separate case.
    const QStringList agrupables =
        *c.agrupables == '\0' ? QStringList() : QString::fromUtf8(c.agrupables).split(u'|');
    EXPECT_EQ(grid.agrupamiento(), !agrupables.isEmpty());
    EXPECT_EQ(grid.cajaGrupos()->isVisible(), !agrupables.isEmpty());
    for (const QString &titulo : titulos()) {
        const int col = columna(titulo);
        const bool puede = agrupables.contains(titulo);
        // Each column is asked first and then, when the answer should be no, really tried: the
        // refusal must also leave the grid ungrouped.
        EXPECT_EQ(grid.esAgrupable(col), puede) << titulo.toStdString();
        if (!puede) {
            EXPECT_FALSE(grid.agrupaPor(col)) << titulo.toStdString();
            EXPECT_EQ(grid.columnaAgrupada(), -1);
        }
    }
    if (!agrupables.isEmpty()) {
        const int col = columna(agrupables.front());
        ASSERT_TRUE(grid.agrupaPor(col));
        EXPECT_EQ(grid.columnaAgrupada(), col);
        int suma = 0;
        for (const VelaGrid::Grupo &g : grid.grupos()) {
            // Groups have to follow one another without gaps or overlaps. Groups of 2, 3 and 1
            // rows must start at 0, 2 and 5, and the final sum, 6, must equal the row count.
            EXPECT_EQ(g.primero, suma);
            suma += g.renglones;
        }
        EXPECT_EQ(suma, filas);
        tablasCaptura(pantalla.get(), QStringLiteral("agrupada_") + QString::fromLatin1(c.clase));
        // Back to plain rows, so that the next capture and the empty state are those of the
        // ungrouped grid.
        grid.desagrupa();
        EXPECT_EQ(grid.columnaAgrupada(), -1);
    }
    tablasCaptura(pantalla.get(), QStringLiteral("pantalla_") + QString::fromLatin1(c.clase));

    vacia();
    if (!conteo.isEmpty()) {
        EXPECT_EQ(grid.textoPie(columna(conteo)).simplified(), QStringLiteral("Registros: 0"));
    }
}

// The code search finds a code, leaves the row alone when cancelled, and tells that an empty
// catalogue has nothing to search; a screen without a search offers none.
TEST_P(PantallasCatalogosTest, searchesByCode)
{
    const PantallaCatalogoCaso &c = GetParam();
    VelaClientDataSet &ds = *pantalla->tabla();
    EXPECT_EQ(pantalla->canLookup(), c.busqueda != BusquedaTabla::Ninguna);
    if (c.busqueda == BusquedaTabla::Ninguna || c.busqueda == BusquedaTabla::Inactiva) {
        // Forms and message boxes are recorded apart; a lookup that does nothing must leave both
        // records empty.
        ModalScript forms;
        DialogScript cajas;
        pantalla->doLookup();
        EXPECT_TRUE(forms.shown().empty());
        EXPECT_TRUE(cajas.shown().empty());
        return;
    }
    const QString llave = QString::fromLatin1(c.llave);
    // The code to find is the first row's and the search starts from the last row, so a search
    // that does not move the row cannot pass.
    ds.first();
    const QString codigo = ds.field(llave).asString();
    // Runs one lookup and answers its dialog, choosing the code and then accepting or cancelling.
    // Either search dialog will do, the list or the one with a typed code; another form is a
    // failure.
    const auto escoge = [&](bool acepta) {
        ModalScript forms;
        forms.answer([&](QDialog &d) {
            if (auto *b = qobject_cast<Busqueda *>(&d)) {
                ASSERT_TRUE(b->dataset()->locate(llave, codigo));
                if (acepta) {
                    b->ok()->click();
                } else {
                    b->reject();
                }
            } else if (auto *b = qobject_cast<Buscador *>(&d)) {
                b->codigo()->setText(codigo);
                if (acepta) {
                    b->accept();
                } else {
                    b->reject();
                }
            } else {
                ADD_FAILURE() << d.metaObject()->className();
            }
        });
        pantalla->doLookup();
        // No answer left over proves that the dialog did open.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    };
    ds.last();
    const QString ultimo = ds.field(llave).asString();
    ASSERT_NE(ultimo, codigo) << "the code to find is not the last row";
    // Cancelling goes first: it must stay on the last row even though the code was already chosen
    // in the dialog, and that leaves the accepted search a real distance to travel.
    escoge(false);
    EXPECT_EQ(ds.field(llave).asString(), ultimo);
    escoge(true);
    EXPECT_EQ(ds.field(llave).asString(), codigo);

    // With no rows, the lookup must stop at a message box and never reach the search form.
    vacia();
    DialogScript cajas;
    cajas.answer(mrOk);
    ModalScript forms;
    pantalla->doLookup();
    EXPECT_TRUE(forms.shown().empty());
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo,
              QString::fromUtf8("Búsqueda de ") + QString::fromUtf8(c.llaveBusqueda));
    EXPECT_EQ(cajas.shown()[0].mensaje, QStringLiteral("No Hay Datos Para Buscar"));
}

// The columns are fitted again after the operations the screen lists and after no other.
TEST_P(PantallasCatalogosTest, fitsItsColumnsOnlyAfterItsActions)
{
    const PantallaCatalogoCaso &c = GetParam();
    const int filas = enServidor();
    // Measures one operation by the change in the screen's counter of fits. With kRB, refresh and
    // delete must each add 1, and add and modify must add 0.
    const auto tras = [&](const char *nombre, AjusteTabla operacion, const std::function<void()> &haz) {
        const int antes = pantalla->ajustes();
        haz();
        EXPECT_EQ(pantalla->ajustes() - antes, (c.ajuste & operacion) != 0 ? 1 : 0) << nombre;
    };
    tras("refrescar", kAjusteRefrescar, [&] { pantalla->doRefresh(); });
    // The rows read again keep the screen's columns, in order, with their captions.
    EXPECT_EQ(titulos(), QString::fromUtf8(c.titulos).split(u'|'));
    tras("agregar", kAjusteAgregar, [&] { pantalla->doInsert(); });
    tras("modificar", kAjusteModificar, [&] { pantalla->doEdit(); });
    // The delete is answered with Cancel and its bit still asks for one fit: the fit goes with the
    // action, not with a row having gone.
    tras("borrar", kAjusteBorrar, [&] {
        DialogScript cajas;
        cajas.answer(mrCancel);
        pantalla->doDelete();
    });
    // The four operations together must leave the server and the pending changes untouched, since
    // the hooks cancel the edits and the delete was declined.
    EXPECT_EQ(enServidor(), filas);
    EXPECT_EQ(pantalla->tabla()->changeCount(), 0);
}

// Add, modify and delete reach the data module with their right; without it the base's (or the
// screen's) refusal shows and nothing opens, changes or reaches the server.
TEST_P(PantallasCatalogosTest, refusesEachActionWithoutItsRight)
{
    const PantallaCatalogoCaso &c = GetParam();
    VelaClientDataSet &ds = *pantalla->tabla();
    const int filas = enServidor();
    struct Accion
    {
        // The pair of this bit and the screen's index is the right to deny. The flag below tells
        // the two endings apart: true ends in the edit hook, false in a question.
        int bit;
        const char *verbo;
        bool abre;
        void (BaseConsulta::*haz)();
    };
    const Accion acciones[] = {{kBitAlta, "Agregar", true, &BaseConsulta::doInsert},
                               {kBitModificacion, "Modificar", true, &BaseConsulta::doEdit},
                               {kBitBaja, "Borrar", false, &BaseConsulta::doDelete}};
    for (const Accion &a : acciones) {
        SCOPED_TRACE(a.verbo);
        // Denies one exact pair and grants the rest, so a screen that asks with another index or
        // another bit goes ahead and fails the test. It holds references to the loop's data and is
        // replaced before the iteration ends.
        ServiciosForma::actuales().tieneDerecho = [&](int indice, int bit) {
            return !(indice == c.derecho && bit == a.bit);
        };
        abiertos.clear();
        {
            // This inner block closes its scripts before the granted attempt sets up its own.
            DialogScript cajas;
            cajas.answer(mrOk);
            ModalScript forms;
            (pantalla.get()->*a.haz)();
            EXPECT_TRUE(forms.shown().empty());
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje,
                      QStringLiteral("No Tiene Permiso Para %1 Registros").arg(a.verbo));
        }
        EXPECT_TRUE(abiertos.isEmpty());
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(enServidor(), filas);

        // The same action with every right granted shows that the refusal above came from the
        // right and not from the state of the screen.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        DialogScript cajas;
        cajas.answer(mrCancel);
        (pantalla.get()->*a.haz)();
        if (a.abre) {
            EXPECT_EQ(abiertos, QStringList{QString::fromLatin1(pantalla->config().dataSet)});
        } else {
            // Delete asks first; answered No, nothing goes.
            ASSERT_EQ(cajas.shown().size(), 1u);
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
        }
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(enServidor(), filas);
    }
}

// The commonest mask of the table: fit after refresh and after delete.
constexpr unsigned kRB = kAjusteRefrescar | kAjusteBorrar;
using B = BusquedaTabla;

// clang-format off
const PantallaCatalogoCaso kPantallasCatalogos[] = {
    {"CatPuestos", "Puestos", "Código|Descripción|Clasificación|Subcuenta|Inglés", false, "Código", "Clasificación",
     B::Registro, "Código", "CONTA", kAjusteAgregar | kAjusteModificar | kAjusteBorrar, 136, "PUESTO", "PU_CODIGO"},
    {"CatTurnos", "Turnos", "Código|Descripción|Días|Horas|Subcuenta|Activo", false, "Código", "Días",
     B::Registro, "Código", "MAT", kRB, 139, "TURNO", "TU_CODIGO"},
    {"CatHorarios", "Horarios", "Código|Descripción|Entrada|Salida|Horas|Tipo|Activo", false, "Código",
     "Entrada|Salida|Tipo", B::Registro, "Horario", "M8", kRB, 140, "HORARIO", "HO_CODIGO"},
    {"CatFestGrales", "Días Festivos Generales", "Mes|Día|Año|Descripción|Tipo|Cambiar Por", true, "Mes", "Tipo",
     B::Ninguna, "", "", kRB, 149, "FESTIVO", "FE_MES"},
    {"CatFestTurno", "Días Festivos Por Turno", "Mes|Día|Año|Descripción|Tipo|Cambiar Por", true, "Mes", "Mes",
     B::Ninguna, "", "", kRB, 150, "FESTIVO", "FE_MES"},
    {"CatClasifi", "Clasificaciones", "Código|Descripción|Salario|Fija 1|Fija 2|Fija 3|Fija 4|Fija 5|Subcuenta", false,
     "Código", "", B::Registro, "Código", "ADM", kRB, 137, "CLASIFI", "TB_CODIGO"},
    {"CatContratos", "Tipo de Contrato", "Código|Descripción|Duración|Activo", false, "Código", "",
     B::Registro, "Código", "IND", kRB, 142, "CONTRATO", "TB_CODIGO"},
    {"CatOtrasPer", "Percepciones Fijas", "Código|Descripción|Tipo|Monto Diario|Porcentaje|IMSS|ISPT", true, "Código",
     "Tipo", B::Registro, "Código", "DESPEN", kRB, 138, "OTRASPER", "TB_CODIGO"},
    {"CatRPatron", "Registros Patronales", "Código|Descripción|Número de Registro|Módulo|Razón Social", true, "Código", "",
     B::Ninguna, "", "", kRB, 148, "RPATRON", "TB_CODIGO"},
    {"CatPrestaciones", "Prestaciones", "Código|Descripción|Prima Vacacional|Días Aguinaldo|Activo", true, "Código", "",
     B::Registro, "Código", "LEY", kRB, 141, "SSOCIAL", "TB_CODIGO"},
    {"CatAulas", "Aulas", "Código|Nombre|Cupo|Activa", true, "Código", "", B::Registro, "Aulas", "A01",
     kAjusteNunca, 473, "AULA", "AL_CODIGO"},
    {"CatCalendario", "Calendario de Cursos", "Código|Curso|Revisión|Fecha", true, "Código", "",
     B::Registro, "Curso", "CAL01", kRB, 158, "CALCURSO", "CU_CODIGO"},
    {"CatMaestros", "Maestros", "Código|Nombre|Cédula|R.F.C.", true, "Código", "", B::Registro, "Maestro", "ING01",
     kRB, 155, "MAESTRO", "MA_CODIGO"},
    {"CatProvCap", "Proveedores de Capacitación", "Código|Nombre|Dirección|Ciudad|Teléfono|Activo", true, "Código",
     "Ciudad", B::Registro, "Proveedor:", "CIB", kRB, 529, "PROV_CAP", "PC_CODIGO"},
    {"CatCertificaciones", "Certificaciones", "Código|Descripción|Resumen|Renovar", true, "Código", "",
     B::Registro, "Código", "MONT", kAjusteNunca, 504, "CERTIFIC", "CI_CODIGO"},
    {"CatInvitadores", "Invitadores", "Código|Nombre|# Empleado|Activo|Inicio|Final", true, "Código", "",
     B::Entero, "Número", "3", kRB, 246, "INVITA", "IV_CODIGO"},
    {"Establecimientos", "Establecimientos", "Código|Descripción|Inglés|Número|Texto", true, "Código", "",
     B::Ninguna, "", "", kAjusteNunca, 620, "ESTABLEC", "ES_CODIGO"},
    {"ReglasPrestamos", "Reglas de Préstamos", "Prioridad|Código|Mensaje|Activa|Límite|Empleados|Valida Fechas|Préstamos",
     true, "Prioridad", "", B::Entero, "Código", "1", kAjusteNunca, 604, "REGLAPREST", "RP_CODIGO"},
    {"CatFolios", "Folios de Recibos", "Número|Descripción|Folio Inicial|Folio Final", true, "Número", "",
     B::Ninguna, "", "", kAjusteNunca, 146, "FOLIO_REC", "FL_CODIGO"},
    {"NomParams", "Parámetros de Nómina", "Folio|Nombre|Activo|Fórmula", true, "Folio", "Activo",
     B::Entero, "Folio", "1", kAjusteNunca, 97, "NOMPARAM", "NP_FOLIO"},
    {"CatTPeriodos", "Tipos de Periodo", "Nombre|Descripción|Clasificación", true, "Nombre", "",
     B::Inactiva, "", "", kAjusteNunca, 510, "TPERIODO", "TP_TIPO"},
    {"CatTiposPoliza", "Tipos de Póliza", "Código|Nombre|Inglés|Reporte|Número|Texto", true, "Código", "",
     B::Registro, "Tipos de Póliza", "NOMINA", kAjusteNunca, 507, "POL_TIPO", "PT_CODIGO"},
    {"CatRSocial", "Razones Sociales", "Código|Razón Social|R.F.C|Representante legal|Teléfono", true, "", "",
     B::Registro, "Código", "CARDO", kRB, 566, "RSOCIAL", "RS_CODIGO"},
    {"CatTiposPension", "Tipos de Pensión", "Código|Nombre|Nóminas|Base de Pago", true, "Código", "",
     B::Registro, "Tipos de Pensión", "ALIM", kAjusteNunca, 653, "TPENSION", "TP_CODIGO"},
    {"CosteoGrupos", "Grupos de Costeo", "Código|Descripción|Activo", true, "Código", "",
     B::Ninguna, "", "", kAjusteNunca, 648, "COSTEO_GRUPO", "GpoCostoCodigo"},
    {"CosteoCriterios", "Criterios de Costeo", "Código|Nombre|Activo", true, "Código", "",
     B::Ninguna, "", "", kAjusteNunca, 649, "COSTEO_CRITERIO", "CritCostoID"},
    {"CosteoCriteriosPorConcepto", "Conceptos de Costeo", "Grupo|Criterio|Número|Descripción", true, "Grupo",
     "Grupo|Criterio", B::Ninguna, "", "", kRB, 650, "COSTEO_CONCEPTO", "CO_NUMERO"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pantallas, PantallasCatalogosTest, ::testing::ValuesIn(kPantallasCatalogos),
                         [](const ::testing::TestParamInfo<PantallaCatalogoCaso> &info) {
                             // Names each test by its class rather than by its position, so adding
                             // a row does not rename the others.
                             return std::string(info.param.clase);
                         });

} // namespace cardo
