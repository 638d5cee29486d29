#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/catalogos_impresoras_niveles.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"
#include "ui/forms/tests/ui_forms_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace cardo {

namespace {

// One catalogue: its screen and dialog, the key and a text column that the dialog edits, and the
// server's table.
struct CatalogoCaso
{
    const char *nombre;
    ConfigPantallaTabla (*pantalla)(DmSistema &);
    const char *clase;
    const char *caption;
    QStringList titulos;
    const char *llave;
    const char *texto;
    const char *tabla;
    const char *sql;
    // What is typed as the key, what the row then holds, the text added and the text changed.
    const char *tecleado;
    const char *guardado;
    const char *alta;
    const char *cambio;
};

const CatalogoCaso &impresoras()
{
    static const CatalogoCaso caso{"impresoras",
                                   &configPantallaImpresoras,
                                   "EditImpresoras",
                                   "Impresoras",
                                   {QStringLiteral("Nombre")},
                                   "PI_NOMBRE",
                                   "PI_EJECT",
                                   "PRINTER",
                                   "SELECT PI_NOMBRE, PI_EJECT FROM PRINTER ORDER BY 1",
                                   "Epson FX",
                                   "Epson FX",
                                   "#12",
                                   "#12#13"};
    return caso;
}

const CatalogoCaso &niveles()
{
    static const CatalogoCaso caso{"nivel0",
                                   &configPantallaNivel0,
                                   "EditNivel0",
                                   "Confidencialidad",
                                   {QString::fromUtf8("Código"), QString::fromUtf8("Descripción")},
                                   "TB_CODIGO",
                                   "TB_ELEMENT",
                                   "NIVEL0",
                                   "SELECT TB_CODIGO, TB_ELEMENT FROM NIVEL0 ORDER BY 1",
                                   "dir",
                                   "DIR",
                                   "Dirección",
                                   "Dirección General"};
    return caso;
}

} // namespace

// The printers' and the confidentiality levels' screens with their dialogs against the stand-in
// server, as the demo's administrator; the dialogs open through the module's modify as in the
// program.
class CatalogosImpresorasNivelesTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // The screen's own rows only: the demo's printers go.
        sqlExec(sistema(), QStringLiteral("DELETE FROM PRINTER"));
        DataSetDialogs::install(&cajas);
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
        dm->setAbreEdicion([this](const QString &clase) {
            abiertas.append(clase);
            abreEdicionImpresorasNiveles(*dm, clase);
        });
    }

    void TearDown() override
    {
        if (pantalla) {
            pantalla->doDisconnect();
        }
        pantalla.reset();
        liberaEdicionImpresorasNiveles();
        dm.reset();
        ServiciosForma::limpia();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    PantallaTabla &abre(const CatalogoCaso &c)
    {
        pantalla = std::make_unique<PantallaTabla>(c.pantalla(*dm));
        DialogScript boxes;
        EXPECT_TRUE(pantalla->doConnect());
        EXPECT_TRUE(boxes.shown().empty());
        pantalla->resize(700, 420);
        pantalla->show();
        return *pantalla;
    }

    // The server's rows as "key|text", in the order of their texts.
    QStringList enServidor(const CatalogoCaso &c)
    {
        QStringList filas = filasDe(sistema(), QString::fromLatin1(c.sql));
        filas.sort();
        return filas;
    }

    // Types the key and the text into the dialog that the screen's add opens, presses OK and runs
    // the checks while the dialog is still open.
    void agregaPorDialogo(const CatalogoCaso &c, const QString &llave, const QString &texto,
                          const std::function<void(EditaTabla &)> &revisa)
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = static_cast<EditaTabla &>(form);
            testing::reescribeTexto(d.control(QString::fromLatin1(c.llave)), llave);
            testing::reescribeTexto(d.control(QString::fromLatin1(c.texto)), texto);
            d.ok()->click();
            revisa(d);
            d.cancelar()->click();
        });
        pantalla->doInsert();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<PantallaTabla> pantalla;
    QStringList abiertas;
};

// Each screen lists its rows under its captions with the count below, and adds, modifies and
// deletes a row through its dialog, which reaches the server every time.
TEST_F(CatalogosImpresorasNivelesTest, eachScreenListsAddsModifiesAndDeletesThroughItsDialog)
{
    for (const CatalogoCaso *c : {&impresoras(), &niveles()}) {
        SCOPED_TRACE(c->nombre);
        abiertas.clear();
        PantallaTabla &p = abre(*c);
        EXPECT_EQ(p.windowTitle(), QString::fromUtf8(c->caption));
        EXPECT_EQ(titulosVisibles(*p.grid()), c->titulos);
        EXPECT_EQ(p.columnaConteo(), 0);
        const QStringList antes = enServidor(*c);
        const int filas = p.grid()->model()->rowCount();
        EXPECT_EQ(filas, antes.size());

        const QString guardado = QString::fromUtf8(c->guardado);
        agregaPorDialogo(*c, QString::fromUtf8(c->tecleado), QString::fromUtf8(c->alta), [&](EditaTabla &d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c->caption));
            EXPECT_FALSE(d.editando());
            testing::capturaSiSePide(&d, QStringLiteral("edita_%1").arg(QLatin1String(c->nombre)));
        });
        EXPECT_EQ(abiertas, QStringList{QString::fromLatin1(c->clase)});
        QStringList esperadas = antes;
        esperadas.append(guardado + u'|' + QString::fromUtf8(c->alta));
        esperadas.sort();
        EXPECT_EQ(enServidor(*c), esperadas);
        EXPECT_EQ(p.grid()->model()->rowCount(), filas + 1);
        testing::capturaSiSePide(&p, QStringLiteral("pantalla_%1").arg(QLatin1String(c->nombre)));

        VelaClientDataSet &ds = *p.tabla();
        ASSERT_TRUE(ds.locate(QString::fromLatin1(c->llave), OleVariant(guardado)));
        {
            ModalScript forms;
            forms.answer([&](QDialog &form) {
                auto &d = static_cast<EditaTabla &>(form);
                EXPECT_EQ(static_cast<QLineEdit *>(d.control(QString::fromLatin1(c->llave)))->text(),
                          guardado);
                testing::reescribeTexto(d.control(QString::fromLatin1(c->texto)),
                                        QString::fromUtf8(c->cambio));
                d.ok()->click();
                EXPECT_FALSE(d.editando());
                d.cancelar()->click();
            });
            p.doEdit();
            EXPECT_EQ(forms.pendingAnswers(), 0);
        }
        EXPECT_TRUE(enServidor(*c).contains(guardado + u'|' + QString::fromUtf8(c->cambio)));

        ASSERT_TRUE(ds.locate(QString::fromLatin1(c->llave), OleVariant(guardado)));
        p.doDelete();
        EXPECT_EQ(enServidor(*c), antes);
        EXPECT_EQ(p.grid()->model()->rowCount(), filas);
        EXPECT_TRUE(cajas.vistas.isEmpty()) << cajas.vistas.join(u'\n').toStdString();
        pantalla->doDisconnect();
        pantalla.reset();
    }
}

// A key that another user saved meanwhile is refused by the server, and one already among the
// rows shown by the client before asking it: either way the box says so in Spanish, the dialog
// stays editing with what was typed, and the server's row is left as it was.
TEST_F(CatalogosImpresorasNivelesTest, aRefusedSaveKeepsTheTypedValues)
{
    for (const bool yaMostrado : {false, true}) {
        for (const CatalogoCaso *c : {&impresoras(), &niveles()}) {
            SCOPED_TRACE(c->nombre);
            SCOPED_TRACE(yaMostrado ? "among the rows shown" : "saved meanwhile");
            const QString guardado = QString::fromUtf8(c->guardado);
            const auto otroUsuarioGraba = [&] {
                sqlExec(sistema(), QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('%4', 'Original')")
                                       .arg(QString::fromLatin1(c->tabla), QString::fromLatin1(c->llave),
                                            QString::fromLatin1(c->texto), guardado));
            };
            if (yaMostrado) {
                otroUsuarioGraba();
            }
            PantallaTabla &p = abre(*c);
            if (!yaMostrado) {
                otroUsuarioGraba();
            }
            const QStringList antes = enServidor(*c);
            cajas.vistas.clear();
            agregaPorDialogo(
                *c, QString::fromUtf8(c->tecleado), QString::fromUtf8(c->alta), [&](EditaTabla &d) {
                    EXPECT_EQ(cajas.vistas, QStringList{QString::fromUtf8("¡ Código Ya Existe !")});
                    EXPECT_TRUE(d.editando());
                    EXPECT_EQ(static_cast<QLineEdit *>(d.control(QString::fromLatin1(c->texto)))->text(),
                              QString::fromUtf8(c->alta));
                    EXPECT_EQ(p.tabla()->field(QString::fromLatin1(c->texto)).asString(),
                              QString::fromUtf8(c->alta));
                    testing::capturaSiSePide(
                        &d, QStringLiteral("edita_%1_rechazo").arg(QLatin1String(c->nombre)));
                });
            EXPECT_EQ(enServidor(*c), antes);
            pantalla->doDisconnect();
            pantalla.reset();
            sqlExec(sistema(),
                    QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'")
                        .arg(QString::fromLatin1(c->tabla), QString::fromLatin1(c->llave), guardado));
        }
    }
}

// The printer's dialog opens on its general page and takes at most 50 characters in a control
// sequence; the hidden extra sequences have no control.
TEST_F(CatalogosImpresorasNivelesTest, thePrintersDialogOpensOnItsGeneralPageAndLimitsEachSequence)
{
    abre(impresoras());
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto &d = static_cast<EditaTabla &>(form);
        ASSERT_NE(d.paginas(), nullptr);
        EXPECT_EQ(d.paginas()->tabText(d.paginas()->currentIndex()), QStringLiteral("Generales"));
        EXPECT_EQ(d.control(QStringLiteral("PI_EXTRA_1")), nullptr);
        EXPECT_EQ(d.control(QStringLiteral("PI_EXTRA_2")), nullptr);
        testing::reescribeTexto(d.control(QStringLiteral("PI_NOMBRE")), QStringLiteral("LASER"));
        testing::reescribeTexto(d.control(QStringLiteral("PI_RESET")), QString(60, u'x'));
        d.paginas()->setCurrentIndex(1);
        testing::capturaSiSePide(&d, QStringLiteral("edita_impresoras_especiales"));
        d.ok()->click();
        d.cancelar()->click();
    });
    pantalla->doInsert();
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT PI_NOMBRE, PI_RESET FROM PRINTER")),
              QStringList{QStringLiteral("LASER|") + QString(50, u'x')});
}

} // namespace cardo
