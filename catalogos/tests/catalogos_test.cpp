#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/widgets/edita_tabla_amortizacion.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/pantalla_tabla.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace cardo {

class CatalogosTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    static QWidget *catalogosControl(QDialog &form, const QString &campo)
    {
        if (auto *t = qobject_cast<EditaTabla *>(&form)) {
            return t->control(campo);
        }
        if (auto *a = qobject_cast<EditaTablaAmortizacion *>(&form)) {
            return a->control(campo);
        }
        ADD_FAILURE() << form.objectName().toStdString();
        return nullptr;
    }

    static QStringList catalogosTitulos(const PantallaTabla &p)
    {
        QStringList t;
        const auto *m = p.grid()->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            t.append(m->headerData(c, Qt::Horizontal).toString());
        }
        return t;
    }

    // Runs the answer in the dialog that the screen's add (or modify) opens, then closes it.
    static void catalogosAbre(PantallaTabla &p, bool agrega,
                              const std::function<void(BaseEdicion &)> &respuesta)
    {
        ModalScript forms;
        forms.answer([&respuesta](QDialog &form) {
            auto *d = qobject_cast<BaseEdicion *>(&form);
            ASSERT_NE(d, nullptr);
            respuesta(*d);
            d->cancelar()->click();
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        if (agrega) {
            p.doInsert();
        } else {
            p.doEdit();
        }
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
};

// One catalogue screen: its registry class, captions, rows and columns in the demo company, the
// server's table with its key and description, a code to add and one that exists.
struct CatalogoPantallaCaso
{
    const char *clase;
    const char *caption;
    const char *dialogo;
    int filas;
    const char *titulos;
    const char *tabla;
    const char *llave;
    const char *descripcion;
    const char *nuevo;
    const char *existente;
};

class CatalogosPantallaTest : public CatalogosTest, public ::testing::WithParamInterface<CatalogoPantallaCaso>
{
protected:
    void SetUp() override
    {
        CatalogosTest::SetUp();
        const CatalogoPantallaCaso &c = GetParam();
        clase = QString::fromLatin1(c.clase);
        tabla = QString::fromLatin1(c.tabla);
        llave = QString::fromLatin1(c.llave);
        descripcion = QString::fromLatin1(c.descripcion);
        nuevo = QString::fromLatin1(c.nuevo).toUpper();
        pantalla.reset(creaPantallaCatalogo(*catalogos, clase, nullptr));
        ASSERT_NE(pantalla, nullptr);
        ASSERT_TRUE(pantalla->doConnect());
        pantalla->show();
        tester = std::make_unique<QAbstractItemModelTester>(pantalla->grid()->model());
    }
    void TearDown() override
    {
        if (pantalla != nullptr) {
            pantalla->doDisconnect();
        }
        tester.reset();
        pantalla.reset();
        CatalogosTest::TearDown();
    }

    QString valor(const QString &codigo)
    {
        return enServidor(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(descripcion, tabla, llave, codigo));
    }

    // Adds the new code through the screen's dialog, described "Nuevo renglón".
    void agregaNuevo()
    {
        catalogosAbre(*pantalla, true, [&](BaseEdicion &d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(GetParam().dialogo));
            tablasEscribe(catalogosControl(d, llave), QString::fromLatin1(GetParam().nuevo));
            tablasEscribe(catalogosControl(d, descripcion), QString::fromUtf8("Nuevo renglón"));
            tablasCaptura(&d, QStringLiteral("edita_") + clase);
            d.ok()->click();
            EXPECT_FALSE(d.editando());
        });
    }

    static void sinCajas(const DialogScript &cajas)
    {
        EXPECT_TRUE(cajas.shown().empty())
            << (cajas.shown().empty() ? "" : cajas.shown()[0].mensaje.toStdString());
    }

    QString clase;
    QString tabla;
    QString llave;
    QString descripcion;
    QString nuevo;
    std::unique_ptr<PantallaTabla> pantalla;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The screen opens on its catalogue with its caption, rights, rows and columns.
TEST_P(CatalogosPantallaTest, browsesItsCatalogue)
{
    const CatalogoPantallaCaso &c = GetParam();
    EXPECT_EQ(pantalla->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(pantalla->indexDerechos(), configPantallaCatalogo(*catalogos, clase)->derecho);
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas);
    EXPECT_EQ(catalogosTitulos(*pantalla), QString::fromUtf8(c.titulos).split(u'|'));
    tablasCaptura(pantalla.get(), QStringLiteral("pantalla_") + clase);
}

// A row added through the dialog reaches the server and the grid, with no box shown.
TEST_P(CatalogosPantallaTest, addsARowThroughItsDialog)
{
    DialogScript cajas;
    agregaNuevo();
    EXPECT_EQ(valor(nuevo), QString::fromUtf8("Nuevo renglón"));
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), GetParam().filas + 1);
    sinCajas(cajas);
}

// A row modified through the dialog reaches the server, with no box shown.
TEST_P(CatalogosPantallaTest, modifiesARowThroughItsDialog)
{
    DialogScript cajas;
    agregaNuevo();
    ASSERT_TRUE(pantalla->tabla()->locate(llave, nuevo));
    catalogosAbre(*pantalla, false, [&](BaseEdicion &d) {
        tablasEscribe(catalogosControl(d, descripcion), QStringLiteral("Cambiado"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(valor(nuevo), QStringLiteral("Cambiado"));
    sinCajas(cajas);
}

// A code that exists is refused with the reconcile text while the dialog stays editing, and the
// server's row is left as it was.
TEST_P(CatalogosPantallaTest, refusesACodeThatExists)
{
    const CatalogoPantallaCaso &c = GetParam();
    VelaClientDataSet &ds = *pantalla->tabla();
    DialogScript boxes;
    boxes.answer(mrOk);
    const QString antes = valor(QString::fromLatin1(c.existente));
    catalogosAbre(*pantalla, true, [&](BaseEdicion &d) {
        tablasEscribe(catalogosControl(d, llave), QString::fromLatin1(c.existente));
        tablasEscribe(catalogosControl(d, descripcion), QStringLiteral("Duplicado"));
        d.ok()->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Agregar"));
        EXPECT_TRUE(d.editando());
        tablasCaptura(&d, QStringLiteral("rechazo_") + clase);
    });
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(valor(QString::fromLatin1(c.existente)), antes);
}

// Delete asks first, then the row leaves the server and the grid.
TEST_P(CatalogosPantallaTest, deletesARow)
{
    const CatalogoPantallaCaso &c = GetParam();
    agregaNuevo();
    ASSERT_TRUE(pantalla->tabla()->locate(llave, nuevo));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        pantalla->doDelete();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(), c.filas);
    EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas);
}

const CatalogoPantallaCaso kCatalogosPantallas[] = {
    {.clase = "CatTools",
     .caption = "Herramientas",
     .dialogo = "Herramienta",
     .filas = 5,
     .titulos = "Código|Descripción|Inglés|Número|Texto",
     .tabla = "TOOL",
     .llave = "TO_CODIGO",
     .descripcion = "TO_DESCRIP",
     .nuevo = "mascar",
     .existente = "CASCO"},
    {.clase = "CatTipoSAT",
     .caption = "Tipos de Conceptos",
     .dialogo = "Tipo de Concepto SAT",
     .filas = 7,
     .titulos = "Código|Descripción|Clase|Número en SAT",
     .tabla = "TIPO_SAT",
     .llave = "TB_CODIGO",
     .descripcion = "TB_ELEMENT",
     .nuevo = "o001",
     .existente = "001"},
    {.clase = "CatTablasAmortizacion",
     .caption = "Tablas de Cotización SGM",
     .dialogo = "Tabla de Cotización SGM",
     .filas = 2,
     .titulos = "Código|Nombre|Inglés|Número|Activo",
     .tabla = "TABLA_AMORT",
     .llave = "AT_CODIGO",
     .descripcion = "AT_DESCRIP",
     .nuevo = "media",
     .existente = "BASICA"},
};

INSTANTIATE_TEST_SUITE_P(Pantallas, CatalogosPantallaTest, ::testing::ValuesIn(kCatalogosPantallas),
                         [](const ::testing::TestParamInfo<CatalogoPantallaCaso> &info) {
                             return std::string(info.param.clase);
                         });

// The checks before a post, each refused with its text and the row left unposted; a row that
// passes them reaches the server, where its own query reads it back.
TEST_F(CatalogosTest, checksBeforePost)
{
    using Llena = std::function<void(ClientDataSet &)>;
    const struct
    {
        const char *dataSet;
        Llena llena;
        const char *mensaje = ""; // empty: accepted
        const char *consulta = "";
        const char *esperado = "";
    } casos[] = {
        {.dataSet = "cdsTools",
         .llena =
             [](ClientDataSet &d) {
                 d.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("   "));
                 d.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Sin código"));
             },
         .mensaje = "El Código No Puede Quedar Vacío"},
        {.dataSet = "cdsTools",
         .llena =
             [](ClientDataSet &d) {
                 d.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("CHALEC"));
                 d.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Chaleco"));
                 d.field(QStringLiteral("TO_DESCTO")).setAsInteger(2);
             },
         .mensaje = "Eligió Tipo De Descuento Que Requiere Indicar La Vida Util"},
        {.dataSet = "cdsTools",
         .llena =
             [](ClientDataSet &d) {
                 d.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("MANDIL"));
                 d.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Mandil"));
             },
         .consulta = "SELECT TO_DESCRIP FROM TOOL WHERE TO_CODIGO = 'MANDIL'",
         .esperado = "Mandil"},
        {.dataSet = "cdsTools",
         .llena =
             [](ClientDataSet &d) {
                 d.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("ARNES"));
                 d.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Arnés"));
                 d.field(QStringLiteral("TO_DESCTO")).setAsInteger(2);
                 d.field(QStringLiteral("TO_VIDA")).setAsInteger(30);
             },
         .consulta = "SELECT TO_VIDA FROM TOOL WHERE TO_CODIGO = 'ARNES'",
         .esperado = "30"},
        {.dataSet = "cdsTiposSAT",
         .llena =
             [](ClientDataSet &d) { d.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("  ")); },
         .mensaje = "Código no puede quedar vacío"},
        {.dataSet = "cdsTablasAmortizacion",
         .llena =
             [](ClientDataSet &d) { d.field(QStringLiteral("AT_CODIGO")).setAsString(QStringLiteral("")); },
         .mensaje = "El Código No Puede Quedar Vacío"},
        {.dataSet = "cdsTablasAmortizacion",
         .llena =
             [](ClientDataSet &d) {
                 d.field(QStringLiteral("AT_CODIGO")).setAsString(QStringLiteral("NUEVA"));
                 d.field(QStringLiteral("AT_DESCRIP")).setAsString(QStringLiteral(" "));
             },
         .mensaje = "Descripción No Puede Quedar Vacía"},
    };
    // A box shown by a post is recorded, never left waiting.
    DialogScript cajas;
    for (const auto &c : casos) {
        SCOPED_TRACE(*c.mensaje != '\0' ? c.mensaje : c.consulta);
        VelaLookupDataSet &ds = *catalogos->lookup(QString::fromLatin1(c.dataSet));
        ds.conectar();
        ds.append();
        c.llena(ds);
        if (*c.mensaje == '\0') {
            EXPECT_NO_THROW(ds.post());
            EXPECT_EQ(enServidor(QString::fromLatin1(c.consulta)), QString::fromUtf8(c.esperado));
            for (const auto &caja : cajas.shown()) {
                ADD_FAILURE() << caja.mensaje.toStdString();
            }
        } else {
            try {
                ds.post();
                ADD_FAILURE() << "posted";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
            }
            EXPECT_TRUE(ds.isEditing());
            ds.cancel();
        }
    }
    EXPECT_EQ(catalogos->cdsTablasAmortizacion().field(QStringLiteral("AT_ACTIVO")).asString(),
              QStringLiteral("S"));
}

// The age ranges of a quotation table's costs: a range whose start or end falls in another is
// refused, and so is one that encloses another; a row edited is not compared with itself; the
// costs are saved by the table dialog's OK, and deleting the table deletes its costs.
TEST_F(CatalogosTest, quotationCostRangesAndSave)
{
    sqlExec(demo(),
            QStringLiteral("DELETE FROM COSTO_AMORT WHERE AT_CODIGO = 'BASICA' AND AC_EDADINI >= 41"));
    std::unique_ptr<PantallaTabla> pantalla(
        creaPantallaCatalogo(*catalogos, QStringLiteral("CatTablasAmortizacion"), nullptr));
    ASSERT_TRUE(pantalla->doConnect());
    pantalla->show();
    VelaLookupDataSet &tablas = catalogos->cdsTablasAmortizacion();
    VelaLookupDataSet &costos = catalogos->cdsCostosAmortizacion();
    ASSERT_TRUE(tablas.locate(QStringLiteral("AT_CODIGO"), QStringLiteral("BASICA")));
    // The list of the table's ranges, as its dialog keeps it.
    costos.setFilter(QStringLiteral("AT_CODIGO = 'BASICA'"));
    costos.setFiltered(true);
    catalogos->creaListaCostoSGM();
    ASSERT_EQ(catalogos->listaCostoSGM()->size(), 2u);
    const struct
    {
        int inicio;
        int fin;
        double hombre;
        const char *mensaje;
    } rangos[] = {
        {.inicio = 17,
         .fin = 25,
         .hombre = 100,
         .mensaje = "La Edad Inicial Esta dentro de Otro Rango de Edad"},
        {.inicio = 10,
         .fin = 50,
         .hombre = 100,
         .mensaje = "La Edad Inicial Esta dentro de Otro Rango de Edad"},
        {.inicio = 45,
         .fin = 18,
         .hombre = 100,
         .mensaje = "La Edad de Inicio debe ser menor ó igual a la Edad Final del Rango"},
        {.inicio = -1, .fin = 50, .hombre = 100, .mensaje = "El rango de Edad debe ser Mayor a 0 (Cero)"},
        {.inicio = 41, .fin = 50, .hombre = -1, .mensaje = "El costo debe ser Mayor a 0 (Cero)"}};
    for (const auto &r : rangos) {
        SCOPED_TRACE(r.mensaje);
        costos.append();
        costos.field(QStringLiteral("AC_EDADINI")).setAsInteger(r.inicio);
        costos.field(QStringLiteral("AC_EDADFIN")).setAsInteger(r.fin);
        costos.field(QStringLiteral("AC_CHOMBRE")).setAsFloat(r.hombre);
        try {
            costos.post();
            ADD_FAILURE() << "posted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.mensaje));
        }
        costos.cancel();
    }
    costos.append();
    costos.field(QStringLiteral("AC_EDADINI")).setAsInteger(60);
    costos.field(QStringLiteral("AC_EDADFIN")).setAsInteger(70);
    costos.post();
    costos.append();
    costos.field(QStringLiteral("AC_EDADINI")).setAsInteger(50);
    costos.field(QStringLiteral("AC_EDADFIN")).setAsInteger(80);
    try {
        costos.post();
        ADD_FAILURE() << "a range enclosing another posted";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("El Rango de Edad contiene a Otro Rango de Edad"));
    }
    costos.cancel();
    costos.cancelUpdates();
    catalogos->liberaListaCostoSGM();
    costos.setFiltered(false);
    catalogosAbre(*pantalla, false, [&](BaseEdicion &d) {
        auto &a = static_cast<EditaTablaAmortizacion &>(d);
        EXPECT_EQ(a.pageControl()->tabText(a.pageControl()->currentIndex()),
                  QString::fromUtf8("Costos Pólizas SGM"));
        EXPECT_EQ(costos.recordCount(), 2);
        ASSERT_TRUE(catalogos->listaCostoSGM().has_value());
        EXPECT_EQ(catalogos->listaCostoSGM()->size(), 2u);
        tablasCaptura(&d, QStringLiteral("edita_costos_amortizacion"));
        a.pageControl()->setCurrentWidget(a.datos());
        tablasCaptura(&d, QStringLiteral("edita_generales_amortizacion"));
        a.pageControl()->setCurrentWidget(a.tabla());
        // The add button puts the table in edit and appends a range.
        a.bbAgregar()->click();
        EXPECT_EQ(tablas.state(), DataSetState::Edit);
        ASSERT_EQ(costos.state(), DataSetState::Insert);
        EXPECT_EQ(costos.field(QStringLiteral("AT_CODIGO")).asString(), QStringLiteral("BASICA"));
        costos.field(QStringLiteral("AC_EDADINI")).setAsInteger(41);
        costos.field(QStringLiteral("AC_EDADFIN")).setAsInteger(99);
        EXPECT_NO_THROW(costos.post());
        EXPECT_EQ(catalogos->listaCostoSGM()->size(), 3u);
        // 18-40 edited to 18-38 is not compared with itself.
        ASSERT_TRUE(costos.locate(QStringLiteral("AC_EDADINI"), 18));
        costos.edit();
        costos.field(QStringLiteral("AC_EDADFIN")).setAsInteger(38);
        EXPECT_NO_THROW(costos.post());
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_FALSE(catalogos->listaCostoSGM().has_value());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT AC_EDADFIN FROM COSTO_AMORT WHERE AT_CODIGO = 'BASICA' AND "
                                        "AC_EDADINI = 41")),
              QStringLiteral("99"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT AC_EDADFIN FROM COSTO_AMORT WHERE AT_CODIGO = 'BASICA' AND "
                                        "AC_EDADINI = 18")),
              QStringLiteral("38"));
    EXPECT_EQ(tablas.changeCount(), 0);
    EXPECT_EQ(costos.changeCount(), 0);

    ASSERT_TRUE(tablas.locate(QStringLiteral("AT_CODIGO"), QStringLiteral("EJECUT")));
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        pantalla->doDelete();
    }
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM COSTO_AMORT WHERE AT_CODIGO = 'EJECUT'")).toInt(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM TABLA_AMORT")).toInt(), 1);
    pantalla->doDisconnect();
}

// The savings type's deduction and relative concepts are key lookups of the payroll concepts
// below 1000, active ones only.
TEST_F(CatalogosTest, savingsTypeConceptLookup)
{
    VelaClientDataSet::globales().validaActivos = true;
    VelaClientDataSet &ahorro = *dm->dataSet(QStringLiteral("cdsTAhorro"));
    ahorro.conectar();
    ASSERT_TRUE(ahorro.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("F")));
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto &d = *qobject_cast<EditaTabla *>(&form);
        for (const char *campo : {"TB_CONCEPT", "TB_RELATIV"}) {
            auto *k = qobject_cast<VelaDBKeyLookup *>(d.control(QString::fromLatin1(campo)));
            ASSERT_NE(k, nullptr) << campo;
            EXPECT_EQ(k->lookupDataset(), &catalogos->cdsConceptos());
            EXPECT_EQ(k->filtro(), QStringLiteral("CO_NUMERO < 1000"));
            EXPECT_TRUE(k->editarSoloActivos());
        }
        EXPECT_EQ(qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("TB_CONCEPT")))->descripcion(),
                  QString::fromUtf8("Aportación fondo de ahorro"));
        auto *concepto = qobject_cast<VelaDBKeyLookup *>(d.control(QStringLiteral("TB_CONCEPT")));
        const struct
        {
            const char *llave;
            bool acepta;
        } llaves[] = {{"1000", false}, {"65", false}, {"999", false}, {"64", true}};
        for (const auto &l : llaves) {
            SCOPED_TRACE(l.llave);
            tablasEscribe(concepto->editLlave(), QString::fromLatin1(l.llave));
            EXPECT_EQ(concepto->validaLlave(true), l.acepta);
        }
        d.control(QStringLiteral("TB_ELEMENT"))->setFocus();
        tablasCaptura(&d, QStringLiteral("edita_ahorro_concepto"));
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        d.cancelar()->click();
    });
    ahorro.modificar();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT TB_CONCEPT FROM TAHORRO WHERE TB_CODIGO = 'F'")),
              QStringLiteral("64"));
}

// A code is refused when nothing but blanks is left of it, whichever blanks; a code that starts
// with a printable character is taken without making a text of it.
TEST(DmCatalogosValidaCodigo, refusesEveryBlankCodeAndTakesTheOthers)
{
    const struct
    {
        const char *codigo; // UTF-8
        bool vacio;
    } casos[] = {{"", true},           {"   ", true}, {"\t", true}, {"\xc2\xa0\xe3\x80\x80", true},
                 {"A", false},         {" A", false}, {"~", false}, {"\xc3\x91u", false},
                 {"\xc2\xa0X", false}, {"0", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        ds.createDataSet();
        ds.append();
        ds.field(QStringLiteral("TB_CODIGO")).setAsString(QString::fromUtf8(c.codigo));
        if (c.vacio) {
            try {
                DmCatalogos::validaCodigo(ds, QStringLiteral("TB_CODIGO"));
                ADD_FAILURE() << "the blank code was taken";
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8("El Código No Puede Quedar Vacío"));
            }
        } else {
            EXPECT_NO_THROW(DmCatalogos::validaCodigo(ds, QStringLiteral("TB_CODIGO")));
        }
    }
    // A null code is blank too.
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
    ds.createDataSet();
    ds.append();
    EXPECT_THROW(DmCatalogos::validaCodigo(ds, QStringLiteral("TB_CODIGO")), DataSetError);
}

} // namespace cardo
