/*
 * Tests the two builders that turn an administrator's field definitions into tab pages of
 * data-bound controls, one for editing and one for reading. The fixture holds an employee record,
 * a lookup table, groups and fields in memory; its construye runs one builder and keeps the form,
 * where the tests find controls by object name. They check which groups become pages, the place
 * and size of each control, narrow pages, the exchange of values with the record, and a form that
 * is shown. Each call of construye destroys the previous form, so pointers to its controls end
 * there.
 */
#include "settings/widgets/construye_forma_campos.h"

#include "foundation/client_data_set.h"
#include "foundation/vela_lookup_data_set.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "settings/widgets/controles_campos.h"
#include "test_support/captura_skin.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_text_box.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// An employee record with one column of each kind of additional field, a lookup table of the
// column's entity 3, and the definitions of an administrator: three groups, one without the
// modify right, one without fields.
class FormaCamposPrueba
{
public:
    FormaCamposPrueba()
    {
        const struct
        {
            const char *nombre;
            FieldType tipo;
            int size;
        } columnas[] = {
            {"CB_G_TEX_1", FieldType::String, 30}, {"CB_G_TEX_2", FieldType::String, 255},
            {"CB_G_TEX_3", FieldType::String, 30}, {"CB_G_TEX_4", FieldType::String, 30},
            {"CB_G_NUM_1", FieldType::Float, 0},   {"CB_G_FEC_1", FieldType::Date, 0},
            {"CB_G_TAB_1", FieldType::String, 6},  {"CB_G_LOG_1", FieldType::String, 1},
            {"CB_G_BOL_1", FieldType::String, 1},  {"CB_G_DES_1", FieldType::String, 30},
            {"CB_G_TEX_5", FieldType::String, 30},
        };
        for (const auto &c : columnas) {
            empleado.addFieldDef({QString::fromLatin1(c.nombre), c.tipo, c.size});
        }
        empleado.createDataSet();
        empleado.append();
        const struct
        {
            const char *campo;
            const char *valor;
        } valores[] = {
            {"CB_G_TEX_1", "Talla M"},
            {"CB_G_TEX_2", "Alérgico a la penicilina"},
            {"CB_G_TEX_3", "Unión libre"},
            {"CB_G_TEX_4", "Tipo O+"},
            {"CB_G_NUM_1", "3"},
            {"CB_G_TAB_1", "MTY"},
            {"CB_G_LOG_1", "S"},
            {"CB_G_BOL_1", "S"},
            {"CB_G_DES_1", "Licencia tipo B"},
        };
        // CB_G_FEC_1 and CB_G_TEX_5 get no value, so the pages are also built over empty columns.
        for (const auto &v : valores) {
            empleado.field(QString::fromLatin1(v.campo)).setAsString(QString::fromUtf8(v.valor));
        }
        // Posting leaves the record out of the editing state. The tests rely on this when they ask
        // whether a control started an edit.
        empleado.post();
        fuente.setDataSet(&empleado);

        ciudades.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        ciudades.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
        ciudades.createDataSet();
        for (const auto &[codigo, nombre] :
             {std::pair{"MTY", "Monterrey"}, std::pair{"GDL", "Guadalajara"}}) {
            ciudades.append();
            ciudades.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromLatin1(codigo));
            ciudades.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(nombre));
            ciudades.post();
        }
        // The key column is matched against the employee's code and the description column is what
        // the read-only page shows: "MTY" gives "Monterrey".
        ciudades.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        ciudades.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));

        // The third value orders the groups and the last one holds the rights as bits. The order
        // is Sin campos, Salud, Personales, the reverse of the order of adding. The value 1 gives
        // Salud a single right, while 0x7FFFFFFF sets all 31 lower bits.
        grupos.add(QStringLiteral("PERS"), QStringLiteral("Personales"), 2, 0x7FFFFFFF);
        grupos.add(QStringLiteral("SALUD"), QString::fromUtf8("Salud"), 1, 1);
        grupos.add(QStringLiteral("VACIO"), QStringLiteral("Sin campos"), 0, 0x7FFFFFFF);
        // Every field gets entity 3 and a limit of 40 characters, whatever its kind. The tests can
        // thus show which kinds make use of them.
        const auto agrega = [this](ExCampoTipo tipo, const char *letrero, const char *campo,
                                   const char *grupo, quint16 posicion, const char *valores = "",
                                   bool obligatorio = false) {
            campos.add(tipo, QString::fromUtf8(letrero), QString::fromLatin1(campo), QString(),
                       QString::fromLatin1(grupo), posicion, ExMostrar::arSiempre, 3, 40,
                       QString::fromUtf8(valores), obligatorio);
        };
        // Given out of order: the rows go by position, then by column.
        agrega(ExCampoTipo::xctTabla, "Ciudad de origen", "CB_G_TAB_1", "PERS", 5);
        agrega(ExCampoTipo::xctTexto, "Talla", "CB_G_TEX_1", "PERS", 1, "", true);
        agrega(ExCampoTipo::xctNumero, "Hijos", "CB_G_NUM_1", "PERS", 1);
        agrega(ExCampoTipo::xctFecha, "Fecha de boda", "CB_G_FEC_1", "PERS", 2);
        agrega(ExCampoTipo::xctMemo, "Observaciones", "CB_G_TEX_2", "PERS", 6);
        // The quotes keep the comma of "Viudo, con hijos" inside one choice, so the text gives
        // four choices and not five.
        agrega(ExCampoTipo::xctCombo, "Estado civil", "CB_G_TEX_3", "PERS", 7,
               "Soltero, Casado,\"Unión libre\",\"Viudo, con hijos\"");
        agrega(ExCampoTipo::xctListBox, "Tipo de sangre", "CB_G_TEX_4", "PERS", 8, "Tipo A+,Tipo O+,Tipo B-");
        agrega(ExCampoTipo::xctBooleano, "Fumador", "CB_G_LOG_1", "PERS", 9);
        // This kind also shows the text column CB_G_DES_1, which has no definition of its own
        // here.
        agrega(ExCampoTipo::xctBoolStr, "Licencia de manejo", "CB_G_BOL_1", "PERS", 10);
        agrega(ExCampoTipo::xctTexto, "Médico", "CB_G_TEX_5", "SALUD", 1);
        // Not used: in no group.
        agrega(ExCampoTipo::xctTexto, "", "CB_G_TEX_6", "", 0);
    }

    // Builds into a fresh tab widget whose pages are ancho wide.
    // Shown, the tab widget has its own frame and lays its pages out as a user sees them.
    int construye(bool edicion, int ancho, bool showTab = true, bool mostrada = false)
    {
        // Replacing the form deletes the earlier one with its tab widget and controls, so one
        // fixture can build several times.
        forma = std::make_unique<QWidget>();
        paginas = new QTabWidget(forma.get());
        paginas->setObjectName(QStringLiteral("paginas"));
        // Document mode drops the frame around the pages, so an unshown page is exactly ancho wide
        // and the tests can expect exact pixels. A shown form keeps the frame.
        paginas->setDocumentMode(!mostrada);
        paginas->resize(ancho, 500);
        if (mostrada) {
            forma->resize(ancho, 500);
            forma->show();
        }
        destino.dataSource = &fuente;
        destino.forma = forma.get();
        destino.paginas = paginas;
        // Notes each entity asked for, so that a test can check the requests, and knows a table
        // for entity 3 alone.
        destino.checkEntidad = [this](qint16 entidad) -> VelaLookupDataSet * {
            pedidas.push_back(entidad);
            return entidad == 3 ? &ciudades : nullptr;
        };
        // showTab reaches the editing builder only; the read-only builder has no such argument.
        return edicion ? construyeFormaEdicion(campos, grupos, destino, showTab)
                       : construyeFormaConsulta(campos, grupos, destino);
    }

    // Searches the whole form, nested pages included. The result is null when no control has that
    // name and type, which the tests use to prove that something was not built.
    template <typename T = QWidget> T *control(const char *nombre) const
    {
        return forma->findChild<T *>(QString::fromLatin1(nombre));
    }
    QStringList tabs() const
    {
        QStringList textos;
        for (int i = 0; i < paginas->count(); ++i) {
            textos.append(paginas->tabText(i));
        }
        return textos;
    }
    // The top of the row of a field: its label stands 3 below it.
    int renglon(const char *campo) const
    {
        return control<QLabel>((QByteArray(campo) + "_LBL").constData())->y() - 3;
    }

    ClientDataSet empleado;
    DataSource fuente;
    VelaLookupDataSet ciudades;
    ListaClasificaciones grupos;
    ListaCampos campos;
    // Declared after the data sets and the source, and so destroyed before them: the controls go
    // while the data they are bound to still exists.
    std::unique_ptr<QWidget> forma;
    // Owned by forma and replaced with it.
    QTabWidget *paginas = nullptr;
    DestinoCampos destino;
    // Grows over all calls of construye; it is not cleared between them.
    std::vector<qint16> pedidas;
};

// Checks the pages of both builders. Editing leaves out a group the user may not modify, reading
// keeps it, and neither makes a page for a group without fields.
TEST(ConstruyeFormaCampos, buildsOnePagePerGroupWithFieldsAndTheRights)
{
    const struct
    {
        const char *caso;
        bool edicion;
        bool showTab;
        const char *tabs;
        bool tabsVisibles;
    } casos[] = {
        // Salud lacks the modify bit; Sin campos has no fields.
        {"edición", true, true, "Personales", true},
        {"edición sin pestañas", true, false, "Personales", false},
        {"consulta", false, false, "Salud|Personales", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        FormaCamposPrueba prueba;
        const int alto = prueba.construye(c.edicion, 1200, c.showTab);
        EXPECT_EQ(prueba.tabs().join(u'|'), QString::fromUtf8(c.tabs));
        for (int i = 0; i < prueba.paginas->count(); ++i) {
            EXPECT_EQ(prueba.paginas->isTabVisible(i), c.tabsVisibles);
        }
        // Personales may be printed, Salud not.
        EXPECT_EQ(prueba.control("paginaPERS")->property(kCamposPropiedadTag).toInt(), 2);
        // Salud has a page only when reading, so its tag can be asked for only there.
        if (!c.edicion) {
            EXPECT_EQ(prueba.control("paginaSALUD")->property(kCamposPropiedadTag).toInt(), 1);
        }
        EXPECT_EQ(prueba.control("paginaVACIO"), nullptr);
        EXPECT_EQ(prueba.control("CB_G_TEX_6"), nullptr);
        // The result is the tallest page: the end of the last row of Personales.
        const QWidget *contenido = prueba.control("contenidoPERS");
        EXPECT_EQ(alto, contenido->height());
        EXPECT_EQ(contenido->width(), 1200);
        // Personales has nine rows, and each must take more than 20 pixels on average.
        EXPECT_GT(alto, 9 * 20);
        const auto *scroll = prueba.control<QScrollArea>("scrollPERS");
        EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(contenido->palette().color(QPalette::Window), QColor(Qt::white));
    }
}

// Checks position, width and row height for each kind of control. The label column takes a third
// of the page and the right margin is 72, so 1200 - 402 - 72 = 726 is the widest an editing
// control can be.
TEST(ConstruyeFormaCampos, placesEachKindOfFieldByThePageWidth)
{
    // Page 1200: label column X 400, controls from 402, margin 72, so 726 remain to the margin.
    const struct
    {
        const char *campo;
        bool edicion;
        // The class name tells apart controls that share a column: CB_G_TEX_1 is a VelaDBEdit when
        // editing and a VelaDBTextBox when reading.
        const char *clase;
        int ancho; // -1: the control's own
        int alto;  // of the row; 0: the control's height plus mas
        int mas;
    } casos[] = {
        {"CB_G_TEX_1", true, "cardo::VelaDBEdit", 726, 0, 0},
        {"CB_G_NUM_1", true, "cardo::VelaDBNumero", -1, 0, 0},
        {"CB_G_FEC_1", true, "cardo::VelaDBFecha", -1, 0, 0},
        {"CB_G_TAB_1", true, "cardo::VelaDBKeyLookup", 726, 0, 0},
        {"CB_G_TEX_2", true, "cardo::CampoDBMemo", 726, 60, 0},
        {"CB_G_TEX_3", true, "cardo::CampoDBCombo", 280, 0, 0},
        {"CB_G_TEX_4", true, "cardo::CampoDBListBox", 280, 60, 0},
        {"CB_G_LOG_1", true, "cardo::CampoDBCheck", -1, 0, 4},
        {"CB_G_TEX_1", false, "cardo::VelaDBTextBox", 270, 0, 0},
        {"CB_G_NUM_1", false, "cardo::VelaDBTextBox", 80, 0, 0},
        {"CB_G_FEC_1", false, "cardo::VelaDBTextBox", 80, 0, 0},
        {"CB_G_TAB_1", false, "cardo::VelaDBTextBox", 60, 0, 0},
        {"CB_G_TEX_2", false, "cardo::VelaDBTextBox", 270, 60, 0},
        {"CB_G_TEX_3", false, "cardo::VelaDBTextBox", 270, 0, 0},
        {"CB_G_TEX_4", false, "cardo::VelaDBTextBox", 270, 0, 0},
        {"CB_G_LOG_1", false, "cardo::CampoDBCheck", -1, 0, 2},
    };
    // The rows in their order; each starts one below the end of the one before.
    const char *orden[] = {"CB_G_NUM_1", "CB_G_TEX_1", "CB_G_FEC_1", "CB_G_TAB_1", "CB_G_TEX_2",
                           "CB_G_TEX_3", "CB_G_TEX_4", "CB_G_LOG_1", "CB_G_BOL_1"};
    // Both builders must give the same row order. CB_G_NUM_1 comes before CB_G_TEX_1 although it
    // was added later, because both have position 1 and the column name decides.
    for (const bool edicion : {true, false}) {
        FormaCamposPrueba prueba;
        const int alto = prueba.construye(edicion, 1200);
        EXPECT_EQ(prueba.renglon(orden[0]), 2);
        for (const auto &c : casos) {
            if (c.edicion != edicion) {
                continue;
            }
            SCOPED_TRACE(std::string(c.campo) + (edicion ? " edición" : " consulta"));
            const QWidget *w = prueba.control(c.campo);
            ASSERT_NE(w, nullptr);
            EXPECT_STREQ(w->metaObject()->className(), c.clase);
            EXPECT_EQ(w->x(), 402);
            if (c.ancho >= 0) {
                EXPECT_EQ(w->width(), c.ancho);
            }
            const QLabel *letrero = prueba.control<QLabel>((QByteArray(c.campo) + "_LBL").constData());
            // QRect::right is the last pixel inside the rectangle, so 397 means that the label
            // ends two pixels before the column line at 400.
            EXPECT_EQ(letrero->geometry().right(), 400 - 2 - 1);
            EXPECT_TRUE(letrero->text().endsWith(u':'));
            const int top = prueba.renglon(c.campo);
            // Check boxes stand two pixels below the top of their row and are square; the other
            // controls start at the top.
            const bool check = QByteArray(c.clase) == "cardo::CampoDBCheck";
            EXPECT_EQ(w->y(), top + (check ? 2 : 0));
            if (check) {
                EXPECT_EQ(w->width(), w->height());
            }
            // Memo and list rows have a fixed height of 60. Other rows follow their control, with
            // 4 more for a check box when editing and 2 more when reading.
            const int esperado = c.alto > 0 ? c.alto : w->height() + c.mas;
            const auto *fila = std::find_if(std::begin(orden), std::end(orden),
                                            [&c](const char *o) { return QByteArray(o) == c.campo; });
            // The height is measured against the next row, so the last one, CB_G_BOL_1, cannot be
            // in the table and is checked after the loop.
            ASSERT_NE(fila + 1, std::end(orden));
            // A memo row of 60 therefore puts the next row 61 below its own top.
            EXPECT_EQ(prueba.renglon(*(fila + 1)) - top, esperado + 1);
        }
        // The flag with text: the check box, then the text column at its right up to the margin.
        const QWidget *check = prueba.control("CB_G_BOL_1");
        const QWidget *texto = prueba.control("CB_G_DES_1");
        ASSERT_NE(texto, nullptr);
        EXPECT_EQ(texto->x(), check->x() + check->width());
        // When editing, the text runs to the margin. When reading, the check box and the text
        // share the 270 pixels that a single text box would have.
        EXPECT_EQ(texto->width(), edicion ? 1200 - texto->x() - 72 : 270 - check->width());
        // The last row ends one pixel below its text, and that is also the height the builder
        // returns.
        EXPECT_EQ(alto, prueba.renglon("CB_G_BOL_1") + texto->height() + 1);
    }
}

// The fixed widths, 280 for the combo and 270 for a read-only text, are upper limits. A control
// gets less when the space up to the margin is smaller, as on the page of 300, where 180 remain.
TEST(ConstruyeFormaCampos, narrowPagesShrinkTheControlsToTheMargin)
{
    const struct
    {
        int pagina;
        int combo;
        int texto;
        int consulta;
    } casos[] = {
        {1200, 280, 726, 270},
        {300, 180, 180, 180}, // 300 - 102 - 18
        {600, 280, 362, 270}, // 600 - 202 - 36
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagina);
        FormaCamposPrueba prueba;
        prueba.construye(true, c.pagina);
        EXPECT_EQ(prueba.control("CB_G_TEX_3")->width(), c.combo);
        EXPECT_EQ(prueba.control("CB_G_TEX_1")->width(), c.texto);
        // The second build frees the editing form, so the widths above have to be read before it.
        prueba.construye(false, c.pagina);
        EXPECT_EQ(prueba.control("CB_G_TEX_1")->width(), c.consulta);
    }
}

// Follows the values both ways: from the record into the editing controls, from user actions back
// into the record, and then into a read-only page that is built over the changed record.
TEST(ConstruyeFormaCampos, controlsShowTheRecordAndEditsReachIt)
{
    FormaCamposPrueba prueba;
    prueba.construye(true, 1200);
    auto *combo = prueba.control<CampoDBCombo>("CB_G_TEX_3");
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("Viudo, con hijos"));
    EXPECT_EQ(combo->currentText(), QString::fromUtf8("Unión libre"));
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(prueba.control<CampoDBListBox>("CB_G_TEX_4")->valor(), QStringLiteral("Tipo O+"));
    EXPECT_EQ(prueba.control<CampoDBMemo>("CB_G_TEX_2")->toPlainText(),
              QString::fromUtf8("Alérgico a la penicilina"));
    // The limit comes from the field's definition, not from the column, which could hold 255
    // characters.
    EXPECT_EQ(prueba.control<CampoDBMemo>("CB_G_TEX_2")->maxLength(), 40);
    EXPECT_TRUE(prueba.control<CampoDBCheck>("CB_G_LOG_1")->isChecked());
    EXPECT_EQ(prueba.control<VelaDBKeyLookup>("CB_G_TAB_1")->lookupDataset(), &prueba.ciudades);
    // All the definitions carry entity 3, yet one request is expected: the table field is the only
    // one that needs the lookup.
    EXPECT_EQ(prueba.pedidas, std::vector<qint16>{3});
    // Required fields are tagged for the dialogs that check them.
    EXPECT_EQ(prueba.empleado.field(QStringLiteral("CB_G_TEX_1")).tag(), 1);
    EXPECT_EQ(prueba.empleado.field(QStringLiteral("CB_G_TEX_3")).tag(), 0);

    // A choice, a text beyond the limit and a click reach the record.
    combo->setCurrentIndex(0);
    // Qt sends activated only for a choice made by the user, so setting the index in code is not
    // enough and the signal is sent by hand.
    emit combo->activated(0);
    auto *memo = prueba.control<CampoDBMemo>("CB_G_TEX_2");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // The record holds 24 characters and 27 are typed. Of the 51 only 40 fit, so the first 16
    // typed characters are kept.
    QTest::keyClicks(memo, QStringLiteral(" y a las nueces de la India"));
    auto *lista = prueba.control<CampoDBListBox>("CB_G_TEX_4");
    lista->setCurrentRow(2);
    prueba.control<CampoDBCheck>("CB_G_LOG_1")->click();
    // No edit was started by hand: the controls themselves must have put the record into the
    // editing state.
    ASSERT_TRUE(prueba.empleado.isEditing());
    prueba.empleado.post();
    EXPECT_EQ(prueba.empleado.field(QStringLiteral("CB_G_TEX_3")).asString(), QStringLiteral("Soltero"));
    const QString memoLargo = QString::fromUtf8("Alérgico a la penicilina y a las nueces de la India");
    EXPECT_EQ(prueba.empleado.field(QStringLiteral("CB_G_TEX_2")).asString(), memoLargo.left(40));
    EXPECT_EQ(prueba.empleado.field(QStringLiteral("CB_G_TEX_4")).asString(), QStringLiteral("Tipo B-"));
    EXPECT_EQ(prueba.empleado.field(QStringLiteral("CB_G_LOG_1")).asString(), QStringLiteral("N"));

    // The read-only page shows the values, the lookup's description included.
    prueba.construye(false, 1200);
    EXPECT_EQ(prueba.control<VelaDBTextBox>("CB_G_TEX_3")->textoCampo(), QStringLiteral("Soltero"));
    EXPECT_EQ(prueba.control<VelaDBTextBox>("CB_G_TEX_2")->textoCampo(), memoLargo.left(40));
    // The description stands in a text box of its own, named after the column with a D in front
    // and tagged with the entity.
    const auto *descripcion = prueba.control<VelaTextBox>("DCB_G_TAB_1");
    ASSERT_NE(descripcion, nullptr);
    EXPECT_EQ(descripcion->value(), QStringLiteral("Monterrey"));
    EXPECT_EQ(descripcion->property(kCamposPropiedadTag).toInt(), 3);
    auto *check = prueba.control<CampoDBCheck>("CB_G_LOG_1");
    // The record holds "N" at this point. A click on the read-only check box must neither start an
    // edit nor leave the box checked.
    check->click();
    EXPECT_FALSE(prueba.empleado.isEditing());
    EXPECT_FALSE(check->isChecked());
    prueba.empleado.edit();
    prueba.empleado.field(QStringLiteral("CB_G_TAB_1")).setAsString(QStringLiteral("GDL"));
    prueba.empleado.post();
    // The page was not rebuilt, so the description must have followed the new code by itself.
    EXPECT_EQ(descripcion->value(), QStringLiteral("Guadalajara"));
}

// The pages as an administrator would define them, in a shown tab widget as wide as the employee
// dialog: the pages take the width the tab widget gives them, and the first page stays current.
TEST(ConstruyeFormaCampos, shownPagesTakeTheirLaidOutWidth)
{
    for (const bool edicion : {true, false}) {
        SCOPED_TRACE(edicion);
        FormaCamposPrueba prueba;
        prueba.construye(edicion, 640, true, true);
        const QWidget *pagina = prueba.control("paginaPERS");
        // The parent of a page is the area the tab widget lays its pages out in, so the content
        // has to match that area and not the 640 asked for.
        EXPECT_EQ(prueba.control("contenidoPERS")->width(), pagina->parentWidget()->width());
        // Strictly below 640 because the shown tab widget draws a frame, and above 600 so that the
        // frame is all that is lost.
        EXPECT_LT(pagina->parentWidget()->width(), 640);
        EXPECT_GT(pagina->parentWidget()->width(), 600);
        EXPECT_EQ(prueba.paginas->currentIndex(), 0);
        testing::capturaPestanasSiSePide(prueba.forma.get(), prueba.paginas,
                                         edicion ? QStringLiteral("campos_adicionales_edicion")
                                                 : QStringLiteral("campos_adicionales_consulta"));
    }
}

} // namespace cardo
