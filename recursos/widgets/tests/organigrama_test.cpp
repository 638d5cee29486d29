#include "appserver/core/sql_exec.h"
#include "appserver/tests/plazas_prueba.h"
#include "foundation/field.h"
#include "foundation/foto_utils.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/dm_recursos.h"
#include "recursos/tests/sesion_demo_support.h"
#include "recursos/widgets/edit_plaza.h"
#include "recursos/widgets/organigrama.h"
#include "recursos/widgets/wiz_plazas.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cardo {

// The org chart as the navigation opens it on the demo company, signed in to the stand-in server as
// the demo's administrator, over the small chart of siembraPlazasDePrueba: 1 the plant manager
// (employee 1), 2 and 3 under it (2 held by employee 2, 3 vacant), 4 (employee 3) and 5 (vacant)
// under 2, 6 (vacant) under 3, 7 (the warehouse, employee 8) under 1, 8 a plaza no longer valid.
class OrganigramaTest : public SesionDemoTest
{
protected:
    void SetUp() override
    {
        SesionDemoTest::SetUp();
        siembraPlazasDePrueba(demo());
    }
    void usaPlazas(bool on)
    {
        sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 128"));
        sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (128, ?)"),
                {on ? QStringLiteral("S") : QStringLiteral("N")});
        dm->global().conectar();
    }

    Organigrama *abre()
    {
        shell->abreFormaConsulta(131);
        auto *forma = qobject_cast<Organigrama *>(shell->formManager().getForm(Organigrama::clase()));
        EXPECT_NE(forma, nullptr);
        return forma;
    }

    // The tree as text: each node's text, its children in brackets.
    static QString forma(const QTreeWidgetItem *nodo)
    {
        QString texto = nodo->text(0);
        if (nodo->childCount() > 0) {
            QStringList hijos;
            for (int i = 0; i < nodo->childCount(); ++i) {
                hijos << forma(nodo->child(i));
            }
            texto += QStringLiteral(" [") + hijos.join(QStringLiteral(", ")) + u']';
        }
        return texto;
    }
    // The tree by folios only.
    static QString folios(const QTreeWidgetItem *nodo)
    {
        QString texto = QString::number(ArbolOrganigrama::folioNodo(nodo));
        if (nodo->childCount() > 0) {
            QStringList hijos;
            for (int i = 0; i < nodo->childCount(); ++i) {
                hijos << folios(nodo->child(i));
            }
            texto += QStringLiteral("[") + hijos.join(u',') + u']';
        }
        return texto;
    }
    static QString etiqueta(const QWidget &w, const char *nombre)
    {
        const auto *l = w.findChild<QLabel *>(QLatin1String(nombre));
        EXPECT_NE(l, nullptr) << nombre;
        return l != nullptr ? l->text() : QString();
    }
    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }
    QString nombreEmpleado(int numero)
    {
        QString nombre;
        dm->cliente().cdsEmpleadoLookUp().lookupKey(QString::number(numero), QString(), nombre);
        return nombre;
    }
    // The position dialog opened by the screen's modify, the script's first action on it.
    // The dialogs it opens in turn take the next actions.
    static void edita(Organigrama &org, ModalScript &script, const std::function<void(EditPlaza &)> &accion,
                      const std::vector<ModalScript::Action> &siguientes = {})
    {
        script.answer([accion](QDialog &d) {
            auto *edicion = qobject_cast<EditPlaza *>(&d);
            ASSERT_NE(edicion, nullptr);
            accion(*edicion);
            d.reject();
        });
        for (const ModalScript::Action &a : siguientes) {
            script.answer(a);
        }
        org.doEdit();
    }
    static void pulsa(QWidget &w, const char *nombre)
    {
        auto *b = w.findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        b->click();
    }
};

// The tree under the company, the panel of the selected position with its holder, its boss's holder,
// the counts below it and its direct subordinates; the holder's photo; a position another user
// deleted meanwhile says so.
TEST_F(OrganigramaTest, theTreeThePanelTheCountsAndThePhoto)
{
    Organigrama *org = abre();
    ASSERT_NE(org, nullptr);
    const QTreeWidgetItem *raiz = org->arbol().raiz();
    ASSERT_NE(raiz, nullptr);
    EXPECT_FALSE(raiz->text(0).isEmpty());
    EXPECT_EQ(raiz->text(0), dm->cliente().cdsCompany().field(QStringLiteral("CM_NOMBRE")).asString());
    EXPECT_EQ(folios(raiz), QStringLiteral("0[1[2[4,5],3[6],7,8]]"));
    EXPECT_TRUE(org->arbol().seleccionaPlaza(2));
    EXPECT_TRUE(org->findChild<QWidget *>(QStringLiteral("PanelPlaza"))->isVisibleTo(org));
    const auto *nombre = org->findChild<VelaTextBox *>(QStringLiteral("PL_NOMBRE"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->textoMostrado(),
              enServidor(QStringLiteral("SELECT PL_NOMBRE FROM PLAZA WHERE PL_FOLIO = 2")));
    EXPECT_EQ(etiqueta(*org, "Plazas"), QStringLiteral("2"));
    EXPECT_EQ(etiqueta(*org, "Ocupadas"), QStringLiteral("1"));
    EXPECT_EQ(etiqueta(*org, "Vacantes"), QStringLiteral("1"));
    EXPECT_EQ(etiqueta(*org, "TitularNombre"), nombreEmpleado(2));
    EXPECT_EQ(etiqueta(*org, "ReportaNombre"), nombreEmpleado(1));
    // Plazas 4 and 5 report to plaza 2: the plaza itself is no subordinate of its own.
    EXPECT_EQ(org->findChild<QGroupBox *>(QStringLiteral("Subordinados"))->title(),
              QStringLiteral(" Subordinados directos: 2 "));
    EXPECT_TRUE(org->findChild<QPushButton *>(QStringLiteral("EmpleadoActivo"))->isEnabled());
    QImage retrato(60, 80, QImage::Format_RGB32);
    retrato.fill(Qt::darkCyan);
    sqlExec(demo(), QStringLiteral("DELETE FROM IMAGEN WHERE CB_CODIGO = 2 AND IM_TIPO = 'FOTO'"));
    sqlExec(demo(), QStringLiteral("INSERT INTO IMAGEN (CB_CODIGO, IM_TIPO, IM_BLOB) VALUES (2, 'FOTO', ?)"),
            {guardaFotoEnCampo(retrato)});
    pulsa(*org, "FotoSwitch");
    const auto *foto = org->findChild<QLabel *>(QStringLiteral("Foto"));
    EXPECT_TRUE(foto->isVisibleTo(org));
    EXPECT_FALSE(foto->pixmap().isNull());
    pulsa(*org, "EmpleadoActivo");
    EXPECT_EQ(dm->cliente().empleado(), 2);
    testing::capturaSiSePide(shell.get(), QStringLiteral("organigrama"));

    EXPECT_TRUE(org->arbol().seleccionaPlaza(3));
    EXPECT_FALSE(org->findChild<QPushButton *>(QStringLiteral("EmpleadoActivo"))->isEnabled());
    EXPECT_EQ(etiqueta(*org, "Vacantes"), QStringLiteral("1"));
    EXPECT_TRUE(foto->pixmap().isNull());

    sqlExec(demo(), QStringLiteral("DELETE FROM PLAZA WHERE PL_FOLIO = 8"));
    cajas->answer(mrOk);
    EXPECT_TRUE(org->arbol().seleccionaPlaza(8));
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("La plaza 8 no existe"));
    EXPECT_FALSE(org->findChild<QWidget *>(QStringLiteral("PanelPlaza"))->isVisibleTo(org));
}

// A drag moves the dragged position on the server and in the tree; a move that another user's change
// turned into a loop is refused by the server, the screen says so and reads the tree again. A vacant
// branch is deleted; each refusal of a delete gives its text.
TEST_F(OrganigramaTest, aDragAVacantBranchDeletedAndTheRefusals)
{
    // Plaza 7 (held) goes under plaza 3 (vacant) before the screen opens.
    sqlExec(demo(), QStringLiteral("UPDATE PLAZA SET PL_REPORTA = 3 WHERE PL_FOLIO = 7"));
    Organigrama *org = abre();
    ASSERT_NE(org, nullptr);
    EXPECT_EQ(folios(org->arbol().raiz()), QStringLiteral("0[1[2[4,5],3[6,7],8]]"));
    EXPECT_TRUE(org->arbol().seleccionaPlaza(2));
    org->arbolWidget()->sueltaEn(org->arbol().buscaNodo(6), org->arbol().buscaNodo(4));
    EXPECT_EQ(folios(org->arbol().raiz()), QStringLiteral("0[1[2[4[6],5],3[7],8]]"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PL_REPORTA FROM PLAZA WHERE PL_FOLIO = 6")),
              QStringLiteral("4"));
    EXPECT_EQ(org->arbol().folioSeleccionado(), 2);
    EXPECT_EQ(dm->recursos().cdsPlazas().field(QStringLiteral("PL_FOLIO")).asInteger(), 2);
    // Onto itself or its own branch: not accepted.
    EXPECT_FALSE(ArbolPlazasWidget::aceptaDestino(org->arbol().buscaNodo(2), org->arbol().buscaNodo(6)));

    // Meanwhile another user put plaza 2 under plaza 5's sibling branch: 4 under 5.
    sqlExec(demo(), QStringLiteral("UPDATE PLAZA SET PL_REPORTA = 6 WHERE PL_FOLIO = 5"));
    cajas->answer(mrOk);
    org->arbolWidget()->sueltaEn(org->arbol().buscaNodo(4), org->arbol().buscaNodo(5));
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_TRUE(
        cajas->shown()[0].mensaje.startsWith(QStringLiteral("No se pudo mover la plaza 4 bajo la plaza 5")))
        << cajas->shown()[0].mensaje.toStdString();
    EXPECT_EQ(folios(org->arbol().raiz()), QStringLiteral("0[1[2[4[6[5]]],3[7],8]]"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PL_REPORTA FROM PLAZA WHERE PL_FOLIO = 4")),
              QStringLiteral("2"));
    EXPECT_EQ(dm->recursos().cdsPlazas().changeCount(), 0);

    const struct
    {
        int folio;
        const char *mensaje;
    } refusals[] = {
        {2, "No se puede borrar la plaza si tiene titular"},
        {3, "No se puede borrar la plaza si tiene subordinados con titular asignado"},
        {0, "No se tiene seleccionada una plaza a borrar"},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.folio);
        nuevasCajas();
        cajas->answer(mrOk);
        EXPECT_TRUE(org->arbol().seleccionaPlaza(r.folio));
        org->doDelete();
        ASSERT_EQ(cajas->shown().size(), 1u);
        EXPECT_EQ(cajas->shown()[0].mensaje, QString::fromUtf8(r.mensaje));
    }
    // Meanwhile another user gave vacant plaza 8 a holder: the server keeps it, the screen says so
    // and shows the tree as it is now.
    const int libre =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_ACTIVO = 'S' "
                                         "AND COALESCE(CB_PLAZA, 0) = 0"))
            .toInt();
    EXPECT_TRUE(org->arbol().seleccionaPlaza(8));
    sqlExec(demo(), QStringLiteral("UPDATE PLAZA SET CB_CODIGO = ? WHERE PL_FOLIO = 8"), {libre});
    nuevasCajas();
    cajas->answer({mrYes, mrOk});
    org->doDelete();
    ASSERT_EQ(cajas->shown().size(), 2u);
    EXPECT_TRUE(cajas->shown()[1].mensaje.startsWith(QStringLiteral("No se borraron todas las plazas")))
        << cajas->shown()[1].mensaje.toStdString();
    ASSERT_NE(org->arbol().buscaNodo(8), nullptr);
    EXPECT_EQ(ArbolOrganigrama::titularNodo(org->arbol().buscaNodo(8)), libre);
    EXPECT_EQ(org->arbol().folioSeleccionado(), 8);
    // The vacant branch 6 (with 5 below it) goes; the selection goes to the parent.
    nuevasCajas();
    cajas->answer(mrYes);
    EXPECT_TRUE(org->arbol().seleccionaPlaza(6));
    org->doDelete();
    ASSERT_EQ(cajas->shown().size(), 1u);
    EXPECT_TRUE(
        cajas->shown()[0].mensaje.startsWith(QString::fromUtf8("¿ Está seguro de borrar la Plaza ?")));
    EXPECT_EQ(folios(org->arbol().raiz()), QStringLiteral("0[1[2[4],3[7],8]]"));
    EXPECT_EQ(org->arbol().folioSeleccionado(), 4);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PLAZA WHERE PL_FOLIO IN (5, 6)")),
              QStringLiteral("0"));
}

// Edits in and out of plazas mode: a vacant plaza's name is saved at once, and the node follows it; in
// plazas mode a new holder asks the effective date, which goes with the change; leaving that question
// sends nothing and undoes the change; bad input keeps what was typed and sends nothing.
TEST_F(OrganigramaTest, editsWithAndWithoutTheEffectiveDate)
{
    Organigrama *org = abre();
    ASSERT_NE(org, nullptr);
    VelaClientDataSet &plazas = dm->recursos().cdsPlazas();
    EXPECT_TRUE(org->arbol().seleccionaPlaza(3));
    {
        ModalScript script;
        edita(*org, script, [&](EditPlaza &d) {
            plazas.edit();
            plazas.field(QStringLiteral("PL_NOMBRE")).setAsString(QString::fromUtf8("Supervisor de línea C"));
            plazas.field(QStringLiteral("PL_REPORTA")).setAsInteger(7);
            testing::capturaSiSePide(&d, QStringLiteral("edit-plaza"));
            d.accept();
        });
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PL_NOMBRE FROM PLAZA WHERE PL_FOLIO = 3")),
              QString::fromUtf8("Supervisor de línea C"));
    EXPECT_EQ(org->arbol().buscaNodo(3)->text(0), QString::fromUtf8("3 = Supervisor de línea C"));
    EXPECT_EQ(folios(org->arbol().raiz()), QStringLiteral("0[1[2[4,5],7[3[6]],8]]"));

    // An end before the start: the message, the row still in edit with what was typed, nothing sent.
    {
        ModalScript script;
        edita(*org, script, [&](EditPlaza &d) {
            plazas.edit();
            plazas.field(QStringLiteral("PL_NOMBRE")).setAsString(QStringLiteral("Otra"));
            const DateTime inicio = plazas.field(QStringLiteral("PL_FEC_INI")).asDateTime();
            plazas.field(QStringLiteral("PL_FEC_FIN")).setAsDateTime(DateTime(inicio.days() - 1));
            d.findChild<QCheckBox *>(QStringLiteral("ckVence"))->setChecked(true);
            cajas->answer(mrOk);
            d.accept();
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_EQ(cajas->shown()[0].mensaje,
                      QStringLiteral("La fecha final de vigencia debe ser mayor a la fecha de inicio"));
            EXPECT_EQ(plazas.state(), DataSetState::Edit);
            EXPECT_EQ(plazas.field(QStringLiteral("PL_NOMBRE")).asString(), QStringLiteral("Otra"));
            plazas.cancel();
        });
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PL_NOMBRE FROM PLAZA WHERE PL_FOLIO = 3")),
              QString::fromUtf8("Supervisor de línea C"));

    // Plaza 3 gets every level and the hiring data of the plant manager's, as plazas mode asks.
    for (int n = 1; n <= 9; ++n) {
        sqlExec(demo(),
                QStringLiteral("UPDATE PLAZA SET PL_NIVEL%1 = (SELECT COALESCE(CB_NIVEL%1, '') FROM EMPLEADO "
                               "WHERE CB_CODIGO = 1) WHERE PL_FOLIO = 3")
                    .arg(n));
    }
    usaPlazas(true);
    EXPECT_TRUE(org->arbol().seleccionaPlaza(2));
    EXPECT_TRUE(org->arbol().seleccionaPlaza(3));
    const int libre =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_ACTIVO = 'S' "
                                         "AND COALESCE(CB_PLAZA, 0) = 0"))
            .toInt();
    ASSERT_GT(libre, 0);
    // Leaving the date question: nothing sent, nothing pending, the node as it was.
    {
        ModalScript script;
        edita(*org, script,
              [&](EditPlaza &d) {
                  plazas.edit();
                  plazas.field(QStringLiteral("CB_CODIGO")).setAsInteger(libre);
                  d.accept();
              },
              {[](QDialog &d) {
                  EXPECT_EQ(d.objectName(), QStringLiteral("EditMovtoKardexDlg"));
                  d.reject();
              }});
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = 3")),
              QStringLiteral("0"));
    EXPECT_EQ(plazas.changeCount(), 0);
    EXPECT_EQ(plazas.field(QStringLiteral("CB_CODIGO")).asInteger(), 0);
    // With a specific date: the holder and the movement's date reach the server.
    {
        ModalScript script;
        edita(*org, script,
              [&](EditPlaza &d) {
                  plazas.edit();
                  plazas.field(QStringLiteral("CB_CODIGO")).setAsInteger(libre);
                  d.accept();
              },
              {[](QDialog &d) {
                  d.findChild<QRadioButton *>(QStringLiteral("FechaEspecifica"))->setChecked(true);
                  d.findChild<VelaFecha *>(QStringLiteral("PL_FEC_FIN"))
                      ->setValue(DateTime::encodeDate(2027, 8, 2));
                  testing::capturaSiSePide(&d, QStringLiteral("fecha-vigor"));
                  d.accept();
              }});
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = 3")),
              QString::number(libre));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_PLAZA FROM EMPLEADO WHERE CB_CODIGO = %1").arg(libre)),
              QStringLiteral("3"));
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT PM_FECHA FROM PLAZA_MOV WHERE PL_FOLIO = 3 ORDER BY PM_FOLIO "
                                       "DESC LIMIT 1"))
                  .toDate(),
              QDate(2027, 8, 2));
    EXPECT_FALSE(org->arbol().buscaNodo(3)->foreground(0).color() == QColor(Qt::red));

    // "Fecha de alta del titular" takes the new holder's own hire date; the active employee stays.
    for (int n = 1; n <= 9; ++n) {
        sqlExec(demo(),
                QStringLiteral("UPDATE PLAZA SET PL_NIVEL%1 = (SELECT COALESCE(CB_NIVEL%1, '') FROM EMPLEADO "
                               "WHERE CB_CODIGO = 1) WHERE PL_FOLIO = 6")
                    .arg(n));
    }
    const int otro =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_ACTIVO = 'S' "
                                         "AND COALESCE(CB_PLAZA, 0) = 0 AND CB_FEC_ING IS NOT NULL"))
            .toInt();
    ASSERT_GT(otro, 0);
    const QDate ingreso =
        sqlScalar(demo(), QStringLiteral("SELECT CB_FEC_ING FROM EMPLEADO WHERE CB_CODIGO = %1").arg(otro))
            .toDate();
    const int activo = dm->cliente().empleado();
    EXPECT_TRUE(org->arbol().seleccionaPlaza(6));
    {
        ModalScript script;
        edita(*org, script,
              [&](EditPlaza &d) {
                  plazas.edit();
                  plazas.field(QStringLiteral("CB_CODIGO")).setAsInteger(otro);
                  d.accept();
              },
              {[](QDialog &d) {
                  EXPECT_TRUE(d.findChild<QRadioButton *>(QStringLiteral("FechaAlta"))->isChecked());
                  d.accept();
              }});
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = 6")),
              QString::number(otro));
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT PM_FECHA FROM PLAZA_MOV WHERE PL_FOLIO = 6 ORDER BY PM_FOLIO "
                                       "DESC LIMIT 1"))
                  .toDate(),
              ingreso);
    EXPECT_EQ(dm->cliente().empleado(), activo);
}

// The holder swap from the position dialog: the position's own holder is refused; another holder
// swaps positions with it after the confirmation.
TEST_F(OrganigramaTest, aHolderSwap)
{
    Organigrama *org = abre();
    ASSERT_NE(org, nullptr);
    EXPECT_TRUE(org->arbol().seleccionaPlaza(4));
    {
        ModalScript script;
        edita(*org, script, [](EditPlaza &d) { pulsa(d, "btWizAsignar"); }, {[this](QDialog &d) {
            auto *empleado = d.findChild<VelaKeyLookup *>(QStringLiteral("Empleado"));
            ASSERT_NE(empleado, nullptr);
            cajas->answer(mrOk);
            empleado->setValor(3);
            d.accept();
            ASSERT_GE(cajas->shown().size(), 1u);
            EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("Debe seleccionarse un nuevo titular"));
            nuevasCajas();
            cajas->answer(mrYes);
            empleado->setValor(8);
            testing::capturaSiSePide(&d, QStringLiteral("cambiar-titular"));
            d.accept();
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_TRUE(cajas->shown()[0].mensaje.contains(QStringLiteral("está asignado a la plaza #7")))
                << cajas->shown()[0].mensaje.toStdString();
        }});
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = 4")),
              QStringLiteral("8"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = 7")),
              QStringLiteral("3"));
}

// In a company run by plazas, the swap asked for with the focus still in "Puesto" opens its dialog
// at the first click, and each employee takes the job, classification and shift of his new plaza
// through a PLAZA movement of his kardex on the day of the change.
TEST_F(OrganigramaTest, aHolderSwapByPlazasMovesTheJobsThroughTheKardex)
{
    usaPlazas(true);
    // A plaza of a company run by plazas has every level of its area.
    for (int n = 1; n <= 9; ++n) {
        sqlExec(demo(),
                QStringLiteral("UPDATE PLAZA SET PL_NIVEL%1 = (SELECT MIN(TB_CODIGO) FROM NIVEL%1) WHERE "
                               "COALESCE(PL_NIVEL%1, '') = ''")
                    .arg(n));
    }
    Organigrama *org = abre();
    ASSERT_NE(org, nullptr);
    EXPECT_TRUE(org->arbol().seleccionaPlaza(4));
    const QDate dia(2027, 3, 15);
    const QString codigo = enServidor(QStringLiteral("SELECT PL_CODIGO FROM PLAZA WHERE PL_FOLIO = 4"));
    bool abierto = false;
    {
        ModalScript script;
        edita(*org, script,
              [](EditPlaza &d) {
                  auto *puesto = d.findChild<VelaKeyLookup *>(QStringLiteral("PU_CODIGO"));
                  auto *boton = d.findChild<QPushButton *>(QStringLiteral("btWizAsignar"));
                  ASSERT_NE(puesto, nullptr);
                  ASSERT_NE(boton, nullptr);
                  QApplication::setActiveWindow(&d);
                  puesto->setFocus();
                  QApplication::processEvents();
                  boton->setFocus();
                  QApplication::processEvents();
                  EXPECT_TRUE(boton->isEnabled());
                  boton->click();
              },
              {[&](QDialog &d) {
                  abierto = true;
                  auto *empleado = d.findChild<VelaKeyLookup *>(QStringLiteral("Empleado"));
                  auto *fecha = d.findChild<VelaFecha *>(QStringLiteral("Fecha"));
                  ASSERT_NE(empleado, nullptr);
                  ASSERT_NE(fecha, nullptr);
                  fecha->setValue(DateTime::fromQDate(dia));
                  empleado->setValor(8);
                  cajas->answer(mrYes);
                  d.accept();
              }});
    }
    EXPECT_TRUE(abierto);
    EXPECT_EQ(dm->recursos().cdsPlazas().state(), DataSetState::Browse);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PL_CODIGO FROM PLAZA WHERE PL_FOLIO = 4")), codigo);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT CB_CODIGO FROM PLAZA WHERE PL_FOLIO = 4")),
              QStringLiteral("8"));
    for (const auto &[empleado, plaza] : {std::pair{8, 4}, std::pair{3, 7}}) {
        SCOPED_TRACE(empleado);
        const QString datos =
            QStringLiteral("SELECT %1 FROM PLAZA WHERE PL_FOLIO = %2")
                .arg(QStringLiteral("PU_CODIGO || '/' || PL_CLASIFI || '/' || PL_TURNO || '/' || "
                                    "PL_NIVEL1"))
                .arg(plaza);
        EXPECT_EQ(enServidor(
                      QStringLiteral("SELECT CB_PLAZA || ':' || CB_PUESTO || '/' || CB_CLASIFI || "
                                     "'/' || CB_TURNO || '/' || CB_NIVEL1 FROM EMPLEADO WHERE CB_CODIGO = %1")
                          .arg(empleado)),
                  QString::number(plaza) + u':' + enServidor(datos));
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CB_PLAZA || ':' || CB_PUESTO FROM KARDEX WHERE CB_CODIGO = "
                                      "%1 AND CB_TIPO = 'PLAZA' AND CB_FECHA = '2027-03-15'")
                           .arg(empleado)),
            QString::number(plaza) + u':' +
                enServidor(QStringLiteral("SELECT PU_CODIGO FROM PLAZA WHERE PL_FOLIO = %1").arg(plaza)));
    }
}

} // namespace cardo

namespace cardo {

// The add command's wizard under the selected position: three positions of a job whose highest
// order is 6 get the orders 7 to 9, the descriptions and codes with those orders, and exactly those
// nodes appear under the position; a holder typed in the list goes with his position. A description
// that the order would not fit in is refused on the first page instead of being cut.
TEST_F(OrganigramaTest, theWizardAddsThePositionsUnderTheSelectedOne)
{
    Organigrama *org = abre();
    ASSERT_NE(org, nullptr);
    EXPECT_TRUE(org->arbol().seleccionaPlaza(2));
    const int libre =
        sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO WHERE CB_ACTIVO = 'S' "
                                         "AND COALESCE(CB_PLAZA, 0) = 0"))
            .toInt();
    const int antes = sqlScalar(demo(), QStringLiteral("SELECT MAX(PL_FOLIO) FROM PLAZA")).toInt();
    {
        ModalScript script;
        script.answer([&](QDialog &d) {
            auto *w = qobject_cast<WizPlazas *>(&d);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->findChild<VelaKeyLookup *>(QStringLiteral("PL_REPORTA"))->valor(), 2);
            w->findChild<VelaKeyLookup *>(QStringLiteral("PU_CODIGO"))->setLlave(QStringLiteral("OPE"));
            auto *nombre = w->findChild<VelaEdit *>(QStringLiteral("PL_NOMBRE"));
            nombre->setValue(QStringLiteral("Operador de empaque turno"));
            w->findChild<VelaEdit *>(QStringLiteral("PL_CODIGO"))->setValue(QStringLiteral("OPEMP"));
            w->findChild<VelaNumero *>(QStringLiteral("NumeroPlazas"))->setValue(3);
            nuevasCajas();
            cajas->answer(mrOk);
            nombre->setValue(QStringLiteral("Operador de empaque turno A"));
            pulsa(*w, "btnFinalizar");
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_EQ(
                cajas->shown()[0].mensaje,
                QString::fromUtf8("La Descripción es demasiado larga: con un espacio y el número de plaza "
                                  "009 ocupa 31 caracteres, y la plaza guarda 30"));
            EXPECT_EQ(w->wizardControl()->currentWidget(), w->paginaParametros());
            nombre->setValue(QStringLiteral("Operador de empaque"));
            testing::capturaSiSePide(w, QStringLiteral("wiz-plazas-parametros"));
            pulsa(*w, "btnFinalizar");
            ASSERT_EQ(w->wizardControl()->currentIndex(), int(WizPlazas::Titulares));
            VelaClientDataSet &lista = dm->recursos().cdsListaEmpPlazas();
            ASSERT_EQ(lista.recordCount(), 3);
            lista.first();
            lista.edit();
            lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(libre);
            lista.post();
            EXPECT_EQ(lista.field(QStringLiteral("PRETTYNAME")).asString(), nombreEmpleado(libre));
            // Delete on the grid asks before taking the holder away; No keeps him.
            nuevasCajas();
            cajas->answer(mrNo);
            w->gridEmpleados()->setFocus();
            QTest::keyClick(w->gridEmpleados(), Qt::Key_Delete);
            ASSERT_EQ(cajas->shown().size(), 1u);
            EXPECT_EQ(cajas->shown()[0].mensaje, QStringLiteral("¿Desea borrar al titular de la plaza?"));
            EXPECT_EQ(lista.field(QStringLiteral("CB_CODIGO")).asInteger(), libre);
            EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("BBBorrar"))->isEnabled());
            testing::capturaSiSePide(w, QStringLiteral("wiz-plazas-titulares"));
            w->siguiente()->click();
            nuevasCajas();
            cajas->answer({mrYes, mrOk, mrOk});
            w->ejecutar()->click();
        });
        org->doInsert();
    }
    const QString nuevas = QStringLiteral("%1,%2,%3").arg(antes + 1).arg(antes + 2).arg(antes + 3);
    EXPECT_EQ(folios(org->arbol().raiz()),
              QStringLiteral("0[1[2[4,5,%1,%2,%3],3[6],7,8]]").arg(antes + 1).arg(antes + 2).arg(antes + 3));
    EXPECT_EQ(org->arbol().buscaNodo(antes + 1)->text(0),
              QStringLiteral("%1 = Operador de empaque 007").arg(antes + 1));
    QStringList servidor;
    for (int folio = antes + 1; folio <= antes + 3; ++folio) {
        servidor << enServidor(
            QStringLiteral("SELECT PL_ORDEN || ':' || PL_NOMBRE || ':' || PL_CODIGO || ':' || "
                           "PL_REPORTA || ':' || CB_CODIGO FROM PLAZA WHERE PL_FOLIO = %1")
                .arg(folio));
    }
    EXPECT_EQ(servidor, (QStringList{QStringLiteral("7:Operador de empaque 007:OPEMP007:2:%1").arg(libre),
                                     QStringLiteral("8:Operador de empaque 008:OPEMP008:2:0"),
                                     QStringLiteral("9:Operador de empaque 009:OPEMP009:2:0")}))
        << nuevas.toStdString();
    EXPECT_EQ(org->arbol().folioSeleccionado(), 2);
    EXPECT_EQ(etiqueta(*org, "Plazas"), QStringLiteral("5"));
}

} // namespace cardo
