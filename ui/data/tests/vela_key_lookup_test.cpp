#include "ui/data/data_source.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_key_lookup.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/lookup_search_dialog.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/core/sonido.h"
#include "ui/core/vela_text_box.h"
#include "ui_data_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// The search dialog of the lookup tests: it records each call and answers as told.
class KlBusquedaFalsa final : public LookupSearchDialog
{
public:
    struct Llamada
    {
        QString filtro;
        QString llave;
        bool soloActivos;
        bool usarConfidencialidad;
    };

    bool muestraBusqueda(VelaLookupDataSet &, const QString &filtro, QString &llave, QString &descripcion,
                         bool, bool soloActivos, bool usarConfidencialidad) override
    {
        llamadas.push_back({filtro, llave, soloActivos, usarConfidencialidad});
        if (!acepta) {
            return false;
        }
        llave = llaveElegida;
        descripcion = descripcionElegida;
        return true;
    }

    std::vector<Llamada> llamadas;
    bool acepta = true;
    QString llaveElegida;
    QString descripcionElegida;
};

// A code table of positions: A1 active, B2 inactive, C3 confidential for a user of level 2.
class KeyLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VelaClientDataSet::limpiaGlobales();
        VelaClientDataSet::globales().validaActivos = true;
        VelaClientDataSet::globales().nivelesConfidencialidad = QStringLiteral("2");
        tabla.setLookupName(QStringLiteral("Puestos"));
        tabla.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        tabla.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        tabla.setLookupActivoField(QStringLiteral("TB_ACTIVO"));
        tabla.setLookupConfidenField(QStringLiteral("TB_NIVEL0"));
        tabla.addStringField(QStringLiteral("TB_CODIGO"), 6);
        tabla.addStringField(QStringLiteral("TB_ELEMENT"), 30);
        tabla.addStringField(QStringLiteral("TB_ACTIVO"), 1);
        tabla.addStringField(QStringLiteral("TB_NIVEL0"), 10);
        tabla.createTempDataset();
        agrega(QStringLiteral("A1"), QStringLiteral("Gerente"), QStringLiteral("S"), QString());
        agrega(QStringLiteral("B2"), QStringLiteral("Cajero"), QStringLiteral("N"), QString());
        agrega(QStringLiteral("C3"), QStringLiteral("Chofer"), QStringLiteral("S"), QStringLiteral("1"));
        agrega(QStringLiteral("12"), QStringLiteral("Doce"), QStringLiteral("S"), QString());
        LookupSearchDialog::install(&busqueda);

        lookup = new VelaKeyLookup;
        lookup->setObjectName(QStringLiteral("Puesto"));
        lookup->setLookupDataset(&tabla);
    }
    void TearDown() override
    {
        LookupSearchDialog::install(nullptr);
        VelaClientDataSet::limpiaGlobales();
    }

    void agrega(const QString &codigo, const QString &nombre, const QString &activo, const QString &nivel)
    {
        tabla.append();
        tabla.field(QStringLiteral("TB_CODIGO")).setAsString(codigo);
        tabla.field(QStringLiteral("TB_ELEMENT")).setAsString(nombre);
        tabla.field(QStringLiteral("TB_ACTIVO")).setAsString(activo);
        tabla.field(QStringLiteral("TB_NIVEL0")).setAsString(nivel);
        tabla.post();
    }

    VelaLlave *llave() const { return lookup->editLlave(); }

    VelaLookupDataSet tabla;
    KlBusquedaFalsa busqueda;
    VelaKeyLookup *lookup = nullptr; // owned by the window
};

TEST_F(KeyLookupTest, aTypedCodeIsFoundWhenTheFocusLeaves)
{
    UiDataVentana ventana(lookup);
    QSignalSpy validKey(lookup, &VelaKeyLookup::validKey);
    QSignalSpy validLookup(lookup, &VelaKeyLookup::validLookup);
    QSignalSpy salio(lookup, &VelaKeyLookup::salio);
    const quint64 sonidos = sonidosEmitidos();

    ventana.enfoca(lookup);
    ASSERT_TRUE(llave()->hasFocus()) << "the panel hands the focus to its key edit";
    EXPECT_EQ(llave()->maxLength(), 6) << "entering fixes the key length at the key field's size";
    uiDataEscribe(llave(), QStringLiteral("a1"));
    EXPECT_EQ(llave()->text(), QStringLiteral("A1")) << "codes are typed in upper case";
    EXPECT_EQ(lookup->llave(), QString()) << "a code that is not validated yet reads empty";
    uiDataTecla(llave(), Qt::Key_Tab);

    EXPECT_TRUE(ventana.siguiente()->hasFocus());
    EXPECT_EQ(lookup->llave(), QStringLiteral("A1"));
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("Gerente"));
    EXPECT_EQ(validLookup.count(), 1);
    EXPECT_EQ(salio.count(), 1);
    EXPECT_EQ(validKey.count(), 1);
    EXPECT_EQ(sonidosEmitidos(), sonidos);

    // Leaving again with the same code looks nothing up.
    ventana.enfoca(lookup);
    uiDataTecla(llave(), Qt::Key_Tab);
    EXPECT_EQ(validLookup.count(), 1);
    EXPECT_EQ(validKey.count(), 2);
}

TEST_F(KeyLookupTest, anExitWithARefusedCodeKeepsTheFocusWithTheText)
{
    const struct
    {
        const char *tecleado;
        bool soloActivos;
        bool ignorarConfidencialidad;
        const char *descripcion;
        bool aceptado;
    } cases[] = {
        {"ZZ", false, false, "???", false},   {"B2", true, false, "Código Inactivo!!!", false},
        {"B2", false, false, "Cajero", true}, {"C3", false, false, "???", false},
        {"C3", false, true, "Chofer", true},  {"   ", true, false, "", true},
    };
    UiDataVentana ventana(lookup);
    QSignalSpy validKey(lookup, &VelaKeyLookup::validKey);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tecleado);
        lookup->setLlave(QString());
        lookup->resetMemory();
        lookup->setEditarSoloActivos(c.soloActivos);
        lookup->setIgnorarConfidencialidad(c.ignorarConfidencialidad);
        validKey.clear();
        const quint64 sonidos = sonidosEmitidos();
        ventana.enfoca(lookup);
        uiDataEscribe(llave(), QString::fromUtf8(c.tecleado));
        uiDataTecla(llave(), Qt::Key_Tab);

        EXPECT_EQ(lookup->descripcion(), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(sonidosEmitidos() - sonidos, c.aceptado ? 0U : 1U);
        EXPECT_EQ(validKey.count(), c.aceptado ? 1 : 0);
        EXPECT_EQ(llave()->hasFocus(), !c.aceptado);
        if (!c.aceptado) {
            EXPECT_EQ(llave()->selectedText(), QString::fromUtf8(c.tecleado));
            EXPECT_EQ(lookup->llave(), QString()) << "a refused code is still unvalidated";
            ventana.siguiente()->setFocus(Qt::OtherFocusReason);
            uiDataProcesa();
            EXPECT_EQ(sonidosEmitidos() - sonidos, 2U) << "every exit checks the code again";
        } else {
            EXPECT_EQ(lookup->llave(), QString::fromUtf8(c.tecleado).trimmed());
        }
    }
}

TEST_F(KeyLookupTest, codeWritesValidateSilently)
{
    QSignalSpy validLookup(lookup, &VelaKeyLookup::validLookup);
    const quint64 sonidos = sonidosEmitidos();
    lookup->setLlave(QStringLiteral("ZZ"));
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("???"));
    EXPECT_EQ(lookup->llave(), QStringLiteral("ZZ"));
    EXPECT_EQ(lookup->valor(), 0);

    lookup->setEditarSoloActivos(true);
    lookup->setLlave(QStringLiteral("B2"));
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("Cajero")) << "a silent check does not refuse";
    EXPECT_EQ(validLookup.count(), 1);

    const struct
    {
        int valor;
        const char *llave;
        const char *descripcion;
    } valores[] = {{12, "12", "Doce"}, {0, "", ""}, {-4, "", ""}, {7, "7", "???"}};
    for (const auto &v : valores) {
        SCOPED_TRACE(v.valor);
        lookup->setValor(v.valor);
        EXPECT_EQ(lookup->llave(), QString::fromLatin1(v.llave));
        EXPECT_EQ(lookup->descripcion(), QString::fromLatin1(v.descripcion));
        EXPECT_EQ(lookup->valor(), v.valor > 0 ? v.valor : 0);
    }
    lookup->setLlave(QStringLiteral("  "));
    EXPECT_EQ(lookup->llave(), QString());
    EXPECT_EQ(lookup->descripcion(), QString());
    EXPECT_EQ(sonidosEmitidos(), sonidos);

    // A filter that leaves the code out: the code is checked again at once.
    lookup->setLlave(QStringLiteral("A1"));
    lookup->resetMemory();
    lookup->setFiltro(QStringLiteral("TB_CODIGO <> 'A1'"));
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("???"));
}

TEST_F(KeyLookupTest, anInactiveCodeWrittenByCodeStaysOnExit)
{
    lookup->setEditarSoloActivos(true);
    UiDataVentana ventana(lookup);
    lookup->setLlave(QStringLiteral("B2"));
    const quint64 sonidos = sonidosEmitidos();
    ventana.enfoca(lookup);
    uiDataTecla(llave(), Qt::Key_Tab);
    EXPECT_TRUE(ventana.siguiente()->hasFocus());
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("Cajero"));
    EXPECT_EQ(sonidosEmitidos(), sonidos);

    QSignalSpy validLookup(lookup, &VelaKeyLookup::validLookup);
    lookup->setLlaveDescripcion(QStringLiteral("Q9"), QStringLiteral("Conocido"));
    ventana.enfoca(lookup);
    uiDataTecla(llave(), Qt::Key_Tab);
    EXPECT_TRUE(ventana.siguiente()->hasFocus()) << "a known description is not looked up";
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("Conocido"));
    EXPECT_EQ(validLookup.count(), 0);
}

TEST_F(KeyLookupTest, theSearchWritesTheChosenCodeAndMovesOn)
{
    lookup->setFiltro(QStringLiteral("TB_ACTIVO = 'S'"));
    UiDataVentana ventana(lookup);
    QSignalSpy validKey(lookup, &VelaKeyLookup::validKey);
    EXPECT_EQ(lookup->botonBuscar()->toolTip(), QStringLiteral("Buscar Puestos ( Ctrl-F )"));
    EXPECT_EQ(lookup->botonBuscar()->focusPolicy(), Qt::NoFocus);

    busqueda.llaveElegida = QStringLiteral("C3");
    busqueda.descripcionElegida = QStringLiteral("Chofer");
    QTest::mouseClick(lookup->botonBuscar(), Qt::LeftButton);
    uiDataProcesa();
    ASSERT_EQ(busqueda.llamadas.size(), 1U);
    EXPECT_EQ(busqueda.llamadas[0].filtro, QStringLiteral("TB_ACTIVO = 'S'"));
    EXPECT_EQ(busqueda.llamadas[0].llave, QString());
    EXPECT_TRUE(busqueda.llamadas[0].soloActivos);
    EXPECT_TRUE(busqueda.llamadas[0].usarConfidencialidad);
    // The move to the next control checks the chosen code: confidential here, so it is refused.
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("???"));
    EXPECT_TRUE(llave()->hasFocus());

    lookup->setIgnorarConfidencialidad(true);
    busqueda.llaveElegida = QStringLiteral("A1");
    busqueda.descripcionElegida = QStringLiteral("Gerente");
    uiDataTecla(llave(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(busqueda.llamadas.size(), 2U);
    EXPECT_FALSE(busqueda.llamadas[1].usarConfidencialidad);
    EXPECT_TRUE(ventana.siguiente()->hasFocus());
    EXPECT_EQ(lookup->llave(), QStringLiteral("A1"));
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("Gerente"));
    EXPECT_EQ(validKey.count(), 1);

    // Cancelled: nothing changes, nothing is raised.
    busqueda.acepta = false;
    QTest::mouseClick(lookup->botonBuscar(), Qt::LeftButton);
    uiDataProcesa();
    ASSERT_EQ(busqueda.llamadas.size(), 3U);
    EXPECT_EQ(busqueda.llamadas[2].llave, QStringLiteral("A1"));
    EXPECT_EQ(lookup->llave(), QStringLiteral("A1"));
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("Gerente"));
    EXPECT_EQ(validKey.count(), 1);
}

TEST_F(KeyLookupTest, readOnlyRefusesTypingCutPasteAndSearch)
{
    UiDataVentana ventana(lookup);
    lookup->setLlave(QStringLiteral("A1"));
    lookup->setReadOnly(true);
    EXPECT_TRUE(llave()->isReadOnly());
    QApplication::clipboard()->setText(QStringLiteral("B2"));
    lookup->pasteFromClipboard();
    lookup->cutToClipboard();
    QTest::mouseClick(lookup->botonBuscar(), Qt::LeftButton);
    uiDataProcesa();
    EXPECT_TRUE(busqueda.llamadas.empty());
    EXPECT_EQ(lookup->llave(), QStringLiteral("A1"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("B2"));

    lookup->setReadOnly(false);
    lookup->copyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A1"));
    lookup->setEditarSoloActivos(true);
    QApplication::clipboard()->setText(QStringLiteral(" b2 "));
    const quint64 sonidos = sonidosEmitidos();
    lookup->pasteFromClipboard();
    EXPECT_EQ(llave()->text(), QStringLiteral("B2"));
    EXPECT_EQ(lookup->descripcion(), QStringLiteral("Código Inactivo!!!")) << "a paste checks with feedback";
    EXPECT_EQ(sonidosEmitidos(), sonidos + 1);
    lookup->setLlave(QStringLiteral("12"));
    lookup->cutToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
    EXPECT_EQ(lookup->llave(), QString());
}

TEST_F(KeyLookupTest, childrenAreLaidOutFromTheKeyWidth)
{
    VelaKeyLookup suelto;
    EXPECT_EQ(suelto.size(), QSize(300, 21));
    suelto.show();
    const struct
    {
        int ancho, alto, anchoLlave;
        QRect llave, descripcion, boton;
    } cases[] = {
        {300, 21, 60, {0, 0, 60, 21}, {62, 0, 213, 21}, {277, 0, 21, 21}},
        {400, 25, 100, {0, 0, 100, 25}, {102, 0, 269, 25}, {373, 0, 25, 25}},
        {50, 21, 60, {0, 0, 60, 21}, {62, 0, 0, 21}, {64, 0, 21, 21}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ancho);
        suelto.setWidthLlave(c.anchoLlave);
        suelto.resize(c.ancho, c.alto);
        EXPECT_EQ(suelto.editLlave()->geometry(), c.llave);
        EXPECT_EQ(suelto.boxDescripcion()->geometry(), c.descripcion);
        EXPECT_EQ(suelto.botonBuscar()->geometry(), c.boton);
    }
}

// Records bound to a data-aware lookup through a code field.
class DbKeyLookupTest : public KeyLookupTest
{
protected:
    void SetUp() override
    {
        KeyLookupTest::SetUp();
        delete lookup;
        lookup = nullptr;
        ds.addFieldDef({QStringLiteral("CB_PUESTO"), FieldType::String, 4});
        ds.addFieldDef({QStringLiteral("CB_NIVEL"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("CB_FECHA"), FieldType::Date});
        ds.createDataSet();
        for (const char *codigo : {"A1", "A1 ", "ZZ", "B2"}) {
            ds.append();
            ds.field(QStringLiteral("CB_PUESTO")).setAsString(QString::fromLatin1(codigo));
            ds.field(QStringLiteral("CB_NIVEL")).setAsInteger(12);
            ds.post();
        }
        ds.mergeChangeLog();
        ds.first();
        fuente.setDataSet(&ds);
        db = new VelaDBKeyLookup;
        db->setLookupDataset(&tabla);
        db->setDataSource(&fuente);
    }

    ClientDataSet ds;
    DataSource fuente;
    VelaDBKeyLookup *db = nullptr; // owned by the window
};

TEST_F(DbKeyLookupTest, fieldsOfOtherTypesAreRefused)
{
    try {
        db->setDataField(QStringLiteral("CB_FECHA"));
        ADD_FAILURE() << "no error";
    } catch (const InvalidFieldTypeError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("TVelaDBKeyLookup.DataField can only be connected to columns of "
                                 "type Integer, SmallInt, Word, String"));
    }
    db->setDataField(QStringLiteral("CB_NIVEL"));
    EXPECT_EQ(db->llave(), QStringLiteral("12"));
    EXPECT_EQ(db->descripcion(), QStringLiteral("Doce"));
    delete db;
}

TEST_F(DbKeyLookupTest, movingThroughRecordsLooksUpEachNewCode)
{
    QSignalSpy validLookup(db, &VelaKeyLookup::validLookup);
    db->setDataField(QStringLiteral("CB_PUESTO"));
    UiDataVentana ventana(db);
    EXPECT_EQ(db->editLlave()->maxLength(), 4) << "a text field fixes the key length";
    const struct
    {
        const char *descripcion;
        int encontrados;
    } filas[] = {{"Gerente", 1}, {"Gerente", 1}, {"???", 1}, {"Cajero", 2}};
    for (const auto &f : filas) {
        SCOPED_TRACE(f.descripcion);
        EXPECT_EQ(db->descripcion(), QString::fromUtf8(f.descripcion));
        EXPECT_EQ(validLookup.count(), f.encontrados);
        ds.next();
    }
}

TEST_F(DbKeyLookupTest, aTypedCodeReachesTheFieldWhenItValidates)
{
    db->setDataField(QStringLiteral("CB_PUESTO"));
    UiDataVentana ventana(db);
    ventana.enfoca(db);
    uiDataEscribe(db->editLlave(), QStringLiteral("zz"));
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "the first key puts the record in edit mode";
    EXPECT_EQ(db->editLlave()->text(), QStringLiteral("ZZ")) << "the code shown is replaced";
    uiDataTecla(db->editLlave(), Qt::Key_Tab);
    EXPECT_TRUE(db->editLlave()->hasFocus()) << "an unknown code does not leave";
    EXPECT_EQ(ds.field(QStringLiteral("CB_PUESTO")).asString(), QStringLiteral("A1"));

    db->editLlave()->selectAll();
    uiDataEscribe(db->editLlave(), QStringLiteral("c3"));
    db->setIgnorarConfidencialidad(true);
    uiDataTecla(db->editLlave(), Qt::Key_Tab);
    EXPECT_TRUE(ventana.siguiente()->hasFocus());
    EXPECT_EQ(ds.field(QStringLiteral("CB_PUESTO")).asString(), QStringLiteral("C3"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);

    // A post while a typed code is not validated yet takes the code, not an empty one.
    ventana.enfoca(db);
    db->editLlave()->selectAll();
    uiDataEscribe(db->editLlave(), QStringLiteral("b2"));
    ds.post();
    EXPECT_EQ(ds.field(QStringLiteral("CB_PUESTO")).asString(), QStringLiteral("B2"));
}

TEST_F(DbKeyLookupTest, aRecordThatRefusesTheCodeKeepsTheFocus)
{
    db->setDataField(QStringLiteral("CB_PUESTO"));
    ds.field(QStringLiteral("CB_PUESTO")).events().onValidate = [](Field &f) {
        if (f.asString() == QLatin1String("B2")) {
            throw Error(QStringLiteral("Puesto no permitido"));
        }
    };
    // Answers to spare, so that a failure below cannot leave a box without one.
    DialogScript script;
    script.answer({mrOk, mrOk, mrOk});
    {
        UiDataVentana ventana(db);
        ventana.enfoca(db);
        uiDataEscribe(db->editLlave(), QStringLiteral("b2"));
        uiDataTecla(db->editLlave(), Qt::Key_Tab);
        EXPECT_EQ(db->descripcion(), QStringLiteral("Cajero"));
        EXPECT_EQ(script.shown().size(), 1U);
        if (!script.shown().empty()) {
            EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("Puesto no permitido"));
        }
        EXPECT_TRUE(db->editLlave()->hasFocus()) << "the failed update brings the focus back";
        EXPECT_EQ(ds.field(QStringLiteral("CB_PUESTO")).asString(), QStringLiteral("A1"));
        // Not editing any more: the control may be left without a check.
        ds.cancel();
    }
}

} // namespace cardo
