/*
 * Runs the IMSS query and totals screens against a DmIMSS whose context functions and fetches are
 * replaced by local ones. The screens read the active period from the fixture's activos through
 * lambdas, so a test changes the period by writing that member. Each fetch builds a one-row
 * packet, and message boxes are collected by cajas, which a test renews when it wants to count
 * from zero. The last two tests follow the decree values from the screen into the edit dialog and
 * through a save that is refused.
 */
#include "foundation/data_packet.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "imss/dm_imss.h"
#include "imss/widgets/edit_imss_datos_tot.h"
#include "imss/widgets/imss_consultas.h"
#include "imss/widgets/imss_datos_tot.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/forms/cerrar_edicion.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/state_combo_box.h"
#include "ui/tablas/check_tabla.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// The IMSS module over local rows: every fetch loads the fixture's packet of its data set, and
// the session's active values are plain members.
class PantallasImssTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        ContextoIMSS c;
        // The member is read anew on each call, so a value assigned by a test is seen the next
        // time the module asks.
        c.activos = [this] { return activos; };
        c.setActivos = [this](const ActivosIMSS &a) { activos = a; };
        // Counts the requests to refresh instead of carrying them out, which lets a test check
        // that one change gives one refresh.
        c.refrescaIMSS = [this] { ++refrescos; };
        c.patrones = [] {
            return QStringList{QStringLiteral("1=Registro matriz"), QStringLiteral("2=Registro sucursal")};
        };
        c.tieneDerecho = [](int, int) { return true; };
        dm = std::make_unique<DmIMSS>(std::move(c));
        // Makes a fetch handler that fills a data set with a single row. The handler keeps its own
        // copies of the columns and values because it runs at each fetch, long after the lists
        // passed here are gone.
        const auto carga = [](const std::vector<std::pair<const char *, FieldType>> &campos,
                              const std::vector<double> &valores) {
            return [campos, valores](VelaClientDataSet &d) {
                ClientDataSet fuente;
                for (const auto &[nombre, tipo] : campos) {
                    fuente.addFieldDef(
                        {QString::fromLatin1(nombre), tipo, tipo == FieldType::String ? 10 : 0});
                }
                fuente.createDataSet();
                fuente.append();
                // Stops at the shorter list, so a column without a value keeps its empty field.
                for (std::size_t i = 0; i < campos.size() && i < valores.size(); ++i) {
                    Field &f = fuente.field(QString::fromLatin1(campos[i].first));
                    // The values are all numbers, so a string column takes its flag from them: 1
                    // becomes "S" and 0 becomes "N". In the totals row below, LS_DES_20 is
                    // therefore "S" and LS_FINAN "N".
                    if (campos[i].second == FieldType::String) {
                        f.setAsString(valores[i] != 0 ? QStringLiteral("S") : QStringLiteral("N"));
                    } else {
                        f.setAsFloat(valores[i]);
                    }
                }
                fuente.post();
                // Without this the row would travel as a pending insert, and the changes counted
                // later would not be only those of the test.
                fuente.mergeChangeLog();
                d.setData(fuente.data());
            };
        };
        // The three data sets share one row. Its 1000.0 and 998.5 differ by 1.5, which is what the
        // conciliation test needs to pass its limit of one.
        for (const char *nombre : {"cdsIMSSDatosMen", "cdsIMSSDatosBim", "cdsHisConciliaInfo"}) {
            dm->dataSet(QString::fromLatin1(nombre))->alAdquirirDatos =
                carga({{"LE_TOT_IMS", FieldType::Float},
                       {"LE_INF_AMO", FieldType::Float},
                       {"LE_ACUMULA", FieldType::Float},
                       {"LE_BIM_ANT", FieldType::Float},
                       {"LE_BIM_SIG", FieldType::Float}},
                      {1234.5, 1000.0, 998.5, 0.0, 0.0});
        }
        for (const char *nombre : {"cdsMovMen", "cdsMovBim", "cdsMovHisMen", "cdsMovHisBim", "cdsHisTotalBim",
                                   "cdsIMSSHisMen", "cdsIMSSHisBim"}) {
            dm->dataSet(QString::fromLatin1(nombre))->alAdquirirDatos =
                carga({{"CB_CODIGO", FieldType::Integer}, {"LE_TOT_IMS", FieldType::Float}}, {1, 10.0});
        }
        dm->cdsIMSSDatosTot().alAdquirirDatos = carga({{"LS_PATRON", FieldType::String},
                                                       {"LS_DES_20", FieldType::String},
                                                       {"LS_FINAN", FieldType::String},
                                                       {"LS_PARCIAL", FieldType::Float},
                                                       {"LS_TOT_IMS", FieldType::Float}},
                                                      {1, 1, 0, 1520.35, 18377.15});
        instalaDialogosImss(*dm);
        cajas = std::make_unique<DialogScript>();
    }

    // The dialogs were installed with *dm, so they are released while the module still exists; it
    // is destroyed later, with the fixture. The permission function is shared by the whole program
    // and is emptied so that the next test does not inherit it.
    void TearDown() override
    {
        cajas.reset();
        liberaDialogosImss();
        ServiciosForma::actuales().tieneDerecho = {};
    }

    // Gives the texts of the boxes shown since cajas was last renewed, in the order they appeared.
    QStringList mensajes() const
    {
        QStringList lista;
        for (const ShownDialog &caja : cajas->shown()) {
            lista << caja.mensaje;
        }
        return lista;
    }

    // The period each test starts from: registration 1, March 2021, ordinary.
    ActivosIMSS activos{QStringLiteral("1"), 2021, 3, TipoLiqIMSS::tlOrdinaria};
    int refrescos = 0;
    std::unique_ptr<DmIMSS> dm;
    std::unique_ptr<DialogScript> cajas;
};

TEST_F(PantallasImssTest, thePanelSetsTheActiveValuesAndShowsTheOnesSetElsewhere)
{
    ImssConsulta pantalla(*dm, ImssConsulta::consultas().front());
    pantalla.show();
    pantalla.doConnect();
    EXPECT_EQ(pantalla.mesCB()->currentText(), QStringLiteral("Marzo"));
    EXPECT_EQ(pantalla.patronCB()->count(), 2);

    pantalla.mesCB()->setCurrentIndex(6);
    // In Qt, setCurrentIndex does not emit activated, which is kept for the user's own choice, so
    // the test emits it. The index starts at zero and the month at one: index 6 gives month 7.
    emit pantalla.mesCB()->activated(6);
    EXPECT_EQ(activos.mes, 7);
    EXPECT_EQ(refrescos, 1);

    pantalla.yearUp()->click();
    EXPECT_EQ(activos.year, 2022);
    // The click on the year adds one more refresh to that of the month, so each change of the
    // panel asks for exactly one.
    EXPECT_EQ(refrescos, 2);

    pantalla.tipoCB()->setCurrentIndex(2);
    emit pantalla.tipoCB()->activated(2);
    EXPECT_EQ(activos.tipo, TipoLiqIMSS::tlComplementaria);

    // A change made elsewhere shows on the next data change.
    activos = ActivosIMSS{QStringLiteral("2"), 2019, 11, TipoLiqIMSS::tlExtemporanea};
    dm->cdsIMSSDatosMen().refrescar();
    EXPECT_EQ(pantalla.mesCB()->currentText(), QStringLiteral("Noviembre"));
    EXPECT_EQ(pantalla.anioCB()->currentText(), QStringLiteral("2019"));
    EXPECT_EQ(pantalla.patronCB()->llave(), QStringLiteral("2"));
    // Index 1 is the late type and index 2 the complementary one chosen above, so the order of the
    // combo is checked in both directions.
    EXPECT_EQ(pantalla.tipoCB()->currentIndex(), 1);
    testing::capturaSiSePide(&pantalla, QStringLiteral("imss_datos_mensual"));
}

TEST_F(PantallasImssTest, theQueryScreensRefuseEveryChangeWithTheirTexts)
{
    for (const ConsultaImssInfo &info : ImssConsulta::consultas()) {
        SCOPED_TRACE(info.clase);
        ImssConsulta pantalla(*dm, info);
        pantalla.show();
        pantalla.doConnect();
        // The old script is destroyed before the new one is built. A plain assignment would build
        // the new one first and run the old destructor afterwards.
        cajas.reset();
        cajas = std::make_unique<DialogScript>();
        // One answer for each refusal below; the expected texts follow the same order of insert,
        // delete and edit.
        cajas->answer({mrOk, mrOk, mrOk});
        pantalla.doInsert();
        pantalla.doDelete();
        pantalla.doEdit();
        EXPECT_EQ(mensajes(),
                  (QStringList{QString::fromUtf8(info.noAgregar), QString::fromUtf8(info.noBorrar),
                               QStringLiteral("No se puede modificar registros en esta ventana")}));
        testing::capturaSiSePide(&pantalla, QString::fromLatin1(info.clase).toLower());
    }
}

TEST_F(PantallasImssTest, theConciliationShowsItsDifferencesInRedAboveOne)
{
    const ConsultaImssInfo &info = ImssConsulta::consultas().back();
    // The test takes the last query to be the conciliation, and stops here if the list is ever
    // reordered.
    ASSERT_TRUE(info.conciliacion);
    ImssConsulta pantalla(*dm, info);
    pantalla.show();
    pantalla.doConnect();
    auto *provision = pantalla.findChild<VelaDBTextBox *>(QStringLiteral("LE_DIF_PROV"));
    auto *acumulado = pantalla.findChild<VelaDBTextBox *>(QStringLiteral("LE_DIF_ACUM"));
    ASSERT_NE(provision, nullptr);
    ASSERT_NE(acumulado, nullptr);
    // 1000 against 998.50: a provision difference of 1.50, and more calculated than accumulated.
    EXPECT_EQ(provision->styleSheet(), QStringLiteral("color: red;"));
    EXPECT_EQ(acumulado->styleSheet(), QStringLiteral("color: red;"));
}

TEST_F(PantallasImssTest, theDecreeBlockAndItsEditFollowTheDecreeMonths)
{
    // The cases cover a month without decree, one with discount and instalments, and one with
    // instalments only, where the group shows but the discount does not.
    const struct
    {
        int year;
        int mes;
        bool grupo;
        bool descuento;
        bool parcialidad;
    } casos[] = {
        {2021, 3, false, false, false},
        {2009, 6, true, true, true},
        {2009, 9, true, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        // The period has to be set before doConnect, which is when the screen works out the decree
        // block.
        activos.year = c.year;
        activos.mes = c.mes;
        ImssDatosTot pantalla(*dm);
        // isVisible() is true only if all the parents are shown as well, so the checks need the
        // window on screen; the decree group is on the first page, the one a QTabWidget opens
        // with.
        pantalla.show();
        pantalla.doConnect();
        EXPECT_EQ(pantalla.grupoDecreto()->isVisible(), c.grupo);
        EXPECT_EQ(pantalla.descuento()->isVisible(), c.descuento);
        EXPECT_EQ(pantalla.parcialidad()->isVisible(), c.parcialidad);
        cajas.reset();
        cajas = std::make_unique<DialogScript>();
        if (!c.grupo) {
            cajas->answer(mrOk);
            // Outside the decree months the edit ends in a message box. No ModalScript is
            // prepared, since no dialog should open.
            pantalla.doEdit();
            EXPECT_EQ(mensajes(), QStringList{QStringLiteral("No Se Pueden Modificar Los Totales De IMSS")});
            continue;
        }
        ModalScript forms;
        bool abierto = false;
        // Runs while doEdit is inside the modal dialog. The flag abierto shows afterwards that it
        // ran at all, because expectations in a handler that is never called would pass unnoticed.
        forms.answer([&](QDialog &dialogo) {
            auto &d = static_cast<EditImssDatosTot &>(dialogo);
            abierto = true;
            EXPECT_EQ(d.descuento()->isVisible(), c.descuento);
            EXPECT_EQ(d.parcialidad()->isVisible(), c.parcialidad);
            testing::capturaSiSePide(&d, QStringLiteral("edit_imss_datos_tot_%1").arg(c.mes));
            d.reject();
        });
        pantalla.doEdit();
        EXPECT_TRUE(abierto);
        testing::capturaSiSePide(&pantalla, QStringLiteral("imss_datos_tot_%1").arg(c.mes));
    }
}

// A change of the decree values that the server refuses: the error is shown and the dialog stays
// open in edit with the change, so nothing typed is lost.
TEST_F(PantallasImssTest, aRefusedSaveKeepsTheTotalsDialogInEdit)
{
    // Collects the error texts in place of showing them and answers no to every question, so
    // nothing waits for a user.
    struct Errores final : DataSetDialogs
    {
        bool dialogoAtencion(const QString &) override { return false; }
        void mensajeError(const QString &mensaje) override { vistos << mensaje; }
        void dialogoError(const QString &, const QString &mensaje) override { vistos << mensaje; }
        bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return false; }
        QStringList vistos;
    } errores;
    DataSetDialogs::install(&errores);
    // Removes the pointer even when an ASSERT leaves the test early; errores is a local object,
    // and the installed pointer must not outlive it.
    const auto quita = qScopeGuard([] { DataSetDialogs::install(nullptr); });
    activos.year = 2009;
    activos.mes = 6;
    int envios = 0;
    // Plays the server that refuses the save: it decodes the delta and answers with one rejected
    // entry for the last record in it. The error counter passed by reference is left untouched, so
    // the refusal travels only in the returned packet.
    dm->contexto().grabaTotales = [&envios](const OleVariant &, const OleVariant &delta, int &) {
        ++envios;
        const PacketContent content = DataPacket::decode(delta.toByteArray());
        ReconcileEntry rechazo;
        rechazo.status = DeltaStatus::Modified;
        rechazo.recordId = content.recordIds.back();
        rechazo.message = QString::fromUtf8("Sólo se pueden modificar los valores del Decreto 20%");
        return OleVariant::fromByteArray(DataPacket::encodeReconcile(content.fields, {rechazo}));
    };
    ImssDatosTot pantalla(*dm);
    pantalla.show();
    pantalla.doConnect();
    ModalScript forms;
    bool enEdicion = false;
    bool visible = false;
    int cambios = 0;
    double parcial = 0;
    forms.answer([&](QDialog &dialogo) {
        auto &d = static_cast<EditImssDatosTot &>(dialogo);
        VelaClientDataSet &tot = dm->cdsIMSSDatosTot();
        // The dialog may or may not have started the edit already; edit() is called only when it
        // is still needed.
        if (tot.state() != DataSetState::Edit) {
            tot.edit();
        }
        tot.field(QStringLiteral("LS_PARCIAL")).setAsFloat(2000.5);
        // The click runs the save and its refusal before it returns. The four values below are
        // copied at once, because the reject() that follows starts closing the dialog and giving
        // up the change.
        d.ok()->click();
        enEdicion = d.editando();
        visible = d.isVisible();
        cambios = tot.changeCount();
        parcial = tot.field(QStringLiteral("LS_PARCIAL")).asFloat();
        d.reject();
    });
    // Closing it then asks about the change that is still pending.
    forms.answer([](QDialog &aviso) { static_cast<CerrarEdicion &>(aviso).salirSinGuardar()->click(); });
    // The answers are used in order: the first handler serves the totals dialog, the second the
    // question raised by its reject().
    pantalla.doEdit();
    EXPECT_EQ(envios, 1);
    ASSERT_EQ(errores.vistos.size(), 1);
    EXPECT_TRUE(errores.vistos.at(0).contains(
        QString::fromUtf8("Sólo se pueden modificar los valores del Decreto 20%")))
        << errores.vistos.at(0).toStdString();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(enEdicion);
    // The change is still in the log after the refusal, and the field keeps the 2000.5 typed over
    // the fetched 1520.35.
    EXPECT_GE(cambios, 1);
    EXPECT_DOUBLE_EQ(parcial, 2000.5);
    // Two dialogs in all, the edit and the closing question, so the refused save opened none of
    // its own.
    EXPECT_EQ(forms.shown().size(), 2U);
}

} // namespace cardo
