#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/widgets/edita_tabla_amortizacion.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "tablas/widgets/edita_tabla.h"
#include "tablas/widgets/pantalla_tabla.h"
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

// Each screen browses its catalogue, adds a row through its dialog, modifies it, gets a code that
// exists refused with the reconcile text while the dialog stays editing, and deletes the row.
TEST_F(CatalogosTest, screensBrowseAddModifyRefuseAndDelete)
{
    const struct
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
    } casos[] = {
        {"CatTools", "Herramientas", "Herramienta", 5, "Código|Descripción|Inglés|Número|Texto", "TOOL",
         "TO_CODIGO", "TO_DESCRIP", "mascar", "CASCO"},
        {"CatTipoSAT", "Tipos de Conceptos", "Tipo de Concepto SAT", 7,
         "Código|Descripción|Clase|Número en SAT", "TIPO_SAT", "TB_CODIGO", "TB_ELEMENT", "o001", "001"},
        {"CatTablasAmortizacion", "Tablas de Cotización SGM", "Tabla de Cotización SGM", 2,
         "Código|Nombre|Inglés|Número|Activo", "TABLA_AMORT", "AT_CODIGO", "AT_DESCRIP", "media", "BASICA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        const QString clase = QString::fromLatin1(c.clase);
        std::unique_ptr<PantallaTabla> pantalla(creaPantallaCatalogo(clase, nullptr));
        ASSERT_NE(pantalla, nullptr);
        ASSERT_TRUE(pantalla->doConnect());
        pantalla->show();
        QAbstractItemModelTester tester(pantalla->grid()->model());
        EXPECT_EQ(pantalla->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(pantalla->indexDerechos(), configPantallaCatalogo(clase)->derecho);
        EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas);
        EXPECT_EQ(catalogosTitulos(*pantalla), QString::fromUtf8(c.titulos).split(u'|'));
        tablasCaptura(pantalla.get(), QStringLiteral("pantalla_") + clase);

        const QString tabla = QString::fromLatin1(c.tabla);
        const QString llave = QString::fromLatin1(c.llave);
        const QString descripcion = QString::fromLatin1(c.descripcion);
        const QString nuevo = QString::fromLatin1(c.nuevo).toUpper();
        const auto valor = [&](const QString &codigo) {
            return enServidor(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(descripcion, tabla, llave, codigo));
        };
        VelaClientDataSet &ds = *pantalla->tabla();
        {
            DialogScript sinCajas;
            catalogosAbre(*pantalla, true, [&](BaseEdicion &d) {
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.dialogo));
                tablasEscribe(catalogosControl(d, llave), QString::fromLatin1(c.nuevo));
                tablasEscribe(catalogosControl(d, descripcion), QString::fromUtf8("Nuevo renglón"));
                tablasCaptura(&d, QStringLiteral("edita_") + clase);
                d.ok()->click();
                EXPECT_FALSE(d.editando());
            });
            EXPECT_EQ(valor(nuevo), QString::fromUtf8("Nuevo renglón"));
            EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas + 1);

            ASSERT_TRUE(ds.locate(llave, nuevo));
            catalogosAbre(*pantalla, false, [&](BaseEdicion &d) {
                tablasEscribe(catalogosControl(d, descripcion), QStringLiteral("Cambiado"));
                d.ok()->click();
                EXPECT_FALSE(d.editando());
            });
            EXPECT_EQ(valor(nuevo), QStringLiteral("Cambiado"));
            EXPECT_TRUE(sinCajas.shown().empty())
                << (sinCajas.shown().empty() ? "" : sinCajas.shown()[0].mensaje.toStdString());
        }

        {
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

        {
            ASSERT_TRUE(ds.locate(llave, nuevo));
            DialogScript boxes;
            boxes.answer(mrOk);
            pantalla->doDelete();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
        }
        EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(), c.filas);
        EXPECT_EQ(pantalla->grid()->model()->rowCount(), c.filas);
        pantalla->doDisconnect();
    }
}

// The checks before a post, each refused with its text and the row left unposted.
TEST_F(CatalogosTest, checksBeforePost)
{
    using Llena = std::function<void(ClientDataSet &)>;
    const struct
    {
        const char *dataSet;
        Llena llena;
        const char *mensaje; // empty: accepted
    } casos[] = {
        {"cdsTools",
         [](ClientDataSet &d) {
             d.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("   "));
             d.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Sin código"));
         },
         "El Código No Puede Quedar Vacío"},
        {"cdsTools",
         [](ClientDataSet &d) {
             d.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("CHALEC"));
             d.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Chaleco"));
             d.field(QStringLiteral("TO_DESCTO")).setAsInteger(2);
         },
         "Eligió Tipo De Descuento Que Requiere Indicar La Vida Util"},
        {"cdsTools",
         [](ClientDataSet &d) {
             d.field(QStringLiteral("TO_CODIGO")).setAsString(QStringLiteral("MANDIL"));
             d.field(QStringLiteral("TO_DESCRIP")).setAsString(QStringLiteral("Mandil"));
         },
         ""},
        {"cdsTiposSAT",
         [](ClientDataSet &d) { d.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("  ")); },
         "Código no puede quedar vacío"},
        {"cdsTablasAmortizacion",
         [](ClientDataSet &d) { d.field(QStringLiteral("AT_CODIGO")).setAsString(QStringLiteral("")); },
         "El Código No Puede Quedar Vacío"},
        {"cdsTablasAmortizacion",
         [](ClientDataSet &d) {
             d.field(QStringLiteral("AT_CODIGO")).setAsString(QStringLiteral("NUEVA"));
             d.field(QStringLiteral("AT_DESCRIP")).setAsString(QStringLiteral(" "));
         },
         "Descripción No Puede Quedar Vacía"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        VelaLookupDataSet &ds = *catalogos->lookup(QString::fromLatin1(c.dataSet));
        ds.conectar();
        ds.append();
        c.llena(ds);
        if (*c.mensaje == '\0') {
            EXPECT_NO_THROW(ds.post());
            EXPECT_EQ(enServidor(QStringLiteral("SELECT TO_DESCRIP FROM TOOL WHERE TO_CODIGO = 'MANDIL'")),
                      QStringLiteral("Mandil"));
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
// refused, one that encloses another passes, a row edited is not compared with itself; the
// costs are saved by the table dialog's OK, and deleting the table deletes its costs.
TEST_F(CatalogosTest, quotationCostRangesAndSave)
{
    sqlExec(demo(),
            QStringLiteral("DELETE FROM COSTO_AMORT WHERE AT_CODIGO = 'BASICA' AND AC_EDADINI >= 41"));
    std::unique_ptr<PantallaTabla> pantalla(
        creaPantallaCatalogo(QStringLiteral("CatTablasAmortizacion"), nullptr));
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
        {17, 25, 100, "La Edad Inicial Esta dentro de Otro Rango de Edad"},
        {10, 50, 100, "La Edad Inicial Esta dentro de Otro Rango de Edad"},
        {45, 18, 100, "La Edad de Inicio debe ser menor ó igual a la Edad Final del Rango"},
        {-1, 50, 100, "El rango de Edad debe ser Mayor a 0 (Cero)"},
        {41, 50, -1, "El costo debe ser Mayor a 0 (Cero)"},
    };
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

} // namespace cardo
