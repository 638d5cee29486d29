/*
 * Plays a user at the kardex dialogs, the employee history screens and the vacation plan, and
 * checks both what the widgets show and what reaches the server's tables. Each dialog test queues
 * a handler in a ModalScript before calling the code that opens the dialog; the handler runs while
 * the dialog is open and has to close it, so that the call returns. A DialogScript does the same
 * for message boxes. The tests share the active employee, the set of denied rights and the data
 * set returned by edit(), so an employee has to be made active before a dialog or a screen is
 * opened for it.
 */
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/empleado_graba.h"
#include "recursos/tests/kardex_test_support.h"
#include "appserver/core/sql_exec.h"
#include "recursos/widgets/escoge_ajustar.h"
#include "recursos/widgets/emp_grid_pagina.h"
#include "recursos/widgets/formas_kardex.h"
#include "recursos/widgets/his_acumulados_rs.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/his_kardex.h"
#include "recursos/widgets/his_vacacion.h"
#include "recursos/widgets/plan_vacacion.h"
#include "test_support/captura_skin.h"
#include "test_support/controles.h"
#include "ui/core/vela_fecha.h"
#include "recursos/widgets/kardex_cambio.h"
#include "recursos/widgets/kardex_movimientos.h"
#include "recursos/widgets/kardex_varios.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/cerrar_edicion.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"
#include "ui/search/vela_smart_list_box.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QTabWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cardo {

// The kardex dialogs themselves against the stand-in server: the data module opens them through
// its abreForma, the test scripts what the user types and clicks, and the rows are read back from
// the server's KARDEX.
class KardexDialogosTest : public KardexTest
{
protected:
    // Builds on the base fixture: the two catalogues the dialogs look codes up in, the rights hook
    // and, last, the kardex forms bound to the data module. TearDown undoes it in the opposite
    // order.
    void SetUp() override
    {
        KardexTest::SetUp();
        // Each entry pairs a movement type with its TB_SISTEMA flag. RECON is the only one marked
        // N, which is why the tests below use it wherever they need a user-defined movement; the
        // others count as system movements.
        recursosLlenaLookup(movKardex, QStringLiteral("cdsMovKardex"), QStringLiteral("TB_CODIGO"),
                            QStringLiteral("TB_SISTEMA"),
                            {QStringLiteral("ALTA=S"), QStringLiteral("BAJA=S"), QStringLiteral("CAMBIO=S"),
                             QStringLiteral("PUESTO=S"), QStringLiteral("TURNO=S"), QStringLiteral("AREA=S"),
                             QStringLiteral("RENOVA=S"), QStringLiteral("PRESTA=S"),
                             QStringLiteral("TIPNOM=S"), QStringLiteral("VACA=S"), QStringLiteral("EVENTO=S"),
                             QStringLiteral("RECON=N")});
        // Rights are expressed by exception: a right is held unless its (index, bit) pair is in
        // denegados, so an empty set grants everything. The set is consulted at each call, so a
        // test can reassign denegados halfway and the next question already gets the new answer.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return denegados.count({indice, bit}) == 0;
        };
        // Rows are written with bars in the order of the fields above them: PUNT has TB_MONTO 0,
        // TB_TIPO 1, TB_TASA 10, TB_IMSS 1, TB_ISPT 1 and TB_TOPE 30. The code DESPEN must stay
        // out of this catalogue, because the salary change test expects it to be shown as no
        // longer existing.
        catalogo(otras, QStringLiteral("cdsOtrasPer"),
                 {{QStringLiteral("TB_CODIGO"), true},
                  {QStringLiteral("TB_ELEMENT"), true},
                  {QStringLiteral("TB_MONTO"), false},
                  {QStringLiteral("TB_TIPO"), false},
                  {QStringLiteral("TB_TASA"), false},
                  {QStringLiteral("TB_IMSS"), false},
                  {QStringLiteral("TB_ISPT"), false},
                  {QStringLiteral("TB_TOPE"), false}},
                 {QString::fromUtf8("AYUTRA|Ayuda de transporte|350|0|0|1|1|0"),
                  QString::fromUtf8("PUNT|Puntualidad|0|1|10|1|1|30")});
        instalaFormasKardex(*dm);
    }

    // The kardex forms are released while the fixture they were installed on still stands; only
    // then does the base tear the rest down.
    void TearDown() override
    {
        liberaFormasKardex();
        KardexTest::TearDown();
    }

    // Gives the open dialog as the class the test expects. On another class it first records a
    // failure with the dialog's object name and then throws, because a function that returns a
    // reference cannot use ASSERT, which needs a void return.
    template <class Forma> static Forma &como(QDialog &form)
    {
        auto *d = qobject_cast<Forma *>(&form);
        EXPECT_NE(d, nullptr) << form.objectName().toStdString();
        if (d == nullptr) {
            throw std::logic_error("otro dialogo");
        }
        return *d;
    }

    // The texts of the list's rows from top to bottom. For the chosen fixed perceptions a row
    // reads like "AYUTRA=Ayuda de transporte".
    static QStringList textos(const VelaSmartListBox &lista)
    {
        QStringList t;
        for (int i = 0; i < lista.count(); ++i) {
            t.append(lista.item(i)->text());
        }
        return t;
    }

    // Reads one column of the employee's latest movement of the type. Only the newest CB_FECHA is
    // seen, so a test that adds several movements of one type has to date each later than the one
    // before. This overload hides the base one that counts movements, which is why callers of the
    // count write KardexTest::kardexServidor.
    QString kardexServidor(int numero, const char *tipo, const char *campo)
    {
        return enServidor(
            QStringLiteral("SELECT %1 FROM KARDEX WHERE CB_CODIGO = %2 AND CB_TIPO = '%3' ORDER BY "
                           "CB_FECHA DESC LIMIT 1")
                .arg(QLatin1String(campo))
                .arg(numero)
                .arg(QLatin1String(tipo)));
    }

    // Places the history on the employee's movement of the type and date.
    void enMovimiento(const char *tipo, DateTime fecha)
    {
        // The history is read again first, so that a movement saved a moment ago can be found.
        // Date and type are matched together because an employee can have several movements of one
        // type.
        his().refrescar();
        ASSERT_TRUE(his().locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                                 QList<OleVariant>{fecha, QString::fromLatin1(tipo)}));
    }

    // The fixed perceptions that SetUp fills as cdsOtrasPer. It is a member so that the rows last
    // for the whole test and not just for SetUp.
    VelaClientDataSet otras;
};

// A salary change: the stored fixed perceptions are chosen again (one whose code left the catalogue
// shows so and is still sent), a raise saves at once, a lower salary asks and Cancel keeps the
// dialog in edit with what was typed, OK saves it.
TEST_F(KardexDialogosTest, salaryChangeWithFixedPerceptionsAndLowerSalaryQuestion)
{
    const int numero = activoSinBaja();
    ASSERT_GT(numero, 0);
    activa(numero);
    const double actual = registro.field(QStringLiteral("CB_SALARIO")).asFloat();
    const struct
    {
        // Added to the salary read once before the loop, so both lower cases ask for the same
        // amount. With a current salary of 300 the three cases type 325, 260 and 260.
        double cambio;
        // Empty when no box is expected; the same field then decides whether an answer is queued
        // and whether one message or none must have appeared.
        std::optional<ModalResult> pregunta; // the lower-salary question and its answer
        bool grabado;
    } casos[] = {{+25, {}, true}, {-40, mrCancel, false}, {-40, mrOk, true}};
    DateTime fecha = DateTime::encodeDate(2027, 3, 1);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cambio);
        // Moves on a week before each case, giving 8, 15 and 22 March. Each movement gets a date
        // of its own, and the one just saved is the newest, which is the one kardexServidor reads.
        fecha = fecha + 7;
        const int antes = KardexTest::kardexServidor(numero, QStringLiteral("CAMBIO"));
        // Rounded to a whole number so that the exact comparisons of doubles below hold after the
        // value has gone through the field and the server.
        const double nuevo = std::round(actual + c.cambio);
        QStringList elegidas;
        QStringList mensajes;
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            KardexCambio &d = como<KardexCambio>(form);
            elegidas = textos(*d.escogidos());
            testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("KardexCambio"));
            VelaClientDataSet &e = edit();
            e.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha);
            e.field(QStringLiteral("CB_SALARIO")).setAsFloat(nuevo);
            EXPECT_EQ(e.field(QStringLiteral("CB_FAC_INT")).asFloat(), 0.0);
            // The weekly figure is seven times the daily salary just typed, with thousands
            // separator and two decimals: 300 a day shows as 2,100.00. The label has to follow the
            // typing, before anything is saved.
            EXPECT_EQ(d.semanal()->text(), formatFloat(QStringLiteral("#,0.00"), nuevo * 7));
            // Created just before the click on OK, so the boxes it records are those raised by
            // this save.
            DialogScript script;
            if (c.pregunta) {
                script.answer(*c.pregunta);
            }
            d.ok()->click();
            for (const ShownDialog &s : script.shown()) {
                mensajes.append(s.mensaje);
            }
            // A dialog still visible here means the save was given up. It must have kept the typed
            // salary in edit, and it has to be cancelled, since agregaKardex returns only when the
            // dialog closes.
            if (d.isVisible()) {
                EXPECT_FALSE(c.grabado);
                EXPECT_TRUE(e.isEditing());
                EXPECT_EQ(e.field(QStringLiteral("CB_SALARIO")).asFloat(), nuevo);
                d.cancelar()->click();
            }
        });
        k().agregaKardex(QStringLiteral("CAMBIO"));
        // Zero proves that the dialog did open and its handler ran; otherwise the expectations
        // inside the handler would be skipped without a failure.
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_TRUE(elegidas.contains(QStringLiteral("AYUTRA=Ayuda de transporte")))
            << elegidas.join(u',').toStdString();
        EXPECT_TRUE(elegidas.contains(QStringLiteral("DESPEN=< Ya no Existe >")))
            << elegidas.join(u',').toStdString();
        EXPECT_EQ(mensajes.size(), c.pregunta ? 1 : 0);
        if (c.pregunta) {
            EXPECT_TRUE(mensajes.value(0).startsWith(QStringLiteral("El Salario Nuevo (")))
                << mensajes.value(0).toStdString();
        }
        EXPECT_EQ(KardexTest::kardexServidor(numero, QStringLiteral("CAMBIO")), antes + (c.grabado ? 1 : 0));
        if (c.grabado) {
            EXPECT_EQ(kardexServidor(numero, "CAMBIO", "CB_SALARIO").toDouble(), nuevo);
            // The new movement must carry both fixed perceptions on the server, the one found in
            // the catalogue and DESPEN, whose code is not there. Hence two rows for this employee
            // and date.
            EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KAR_FIJA WHERE CB_CODIGO = %1 AND "
                                                    "CB_TIPO = 'CAMBIO' AND CB_FECHA = '%2' AND KF_CODIGO IN "
                                                    "('AYUTRA', 'DESPEN')")
                                         .arg(numero)
                                         .arg(fecha.toQDate().toString(Qt::ISODate))),
                      2);
        }
    }
}

// The salary change dialog is kept between openings and keeps what its controls show when it
// closes: opened again for another employee, after a saved change or a cancelled one, it shows
// what a dialog made for that employee shows, control by control.
TEST_F(KardexDialogosTest, keptSalaryChangeShowsTheEmployeeOfEachOpening)
{
    const int primero = activoSinBaja();
    ASSERT_GT(primero, 0);
    // The second employee must earn a different salary from the first, or a dialog still showing
    // the first one's figures could pass unnoticed. The placeholder occurs twice in the condition
    // and the single arg call fills both.
    const int segundo = demoEmpleado(
        QStringLiteral(
            "CB_ACTIVO = 'S' AND CB_CODIGO > %1 AND CB_SALARIO <> (SELECT CB_SALARIO FROM EMPLEADO "
            "WHERE CB_CODIGO = %1) AND NOT EXISTS (SELECT 1 FROM KARDEX K WHERE K.CB_CODIGO = "
            "E.CB_CODIGO AND K.CB_TIPO = 'BAJA')")
            .arg(primero));
    ASSERT_GT(segundo, 0);
    // What the dialog's controls show, in their order.
    const auto muestra = [](const KardexCambio &d) { return testing::textosDeControles(d); };
    // Opens the salary change for the employee; the action closes it. The dialog and what it
    // showed, as it opened.
    const auto abre = [&](int numero, const std::function<void(KardexCambio &)> &cierra) {
        activa(numero);
        // The address tells whether two openings used the same dialog object and the texts tell
        // what it showed. After the dialog closes the pointer is only compared, not followed.
        std::pair<const KardexCambio *, QStringList> visto{nullptr, {}};
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            KardexCambio &d = como<KardexCambio>(form);
            // Taken before the closing action runs, so the texts are those of the opening and not
            // of what the action types.
            visto = {&d, muestra(d)};
            cierra(d);
        });
        k().agregaKardex(QStringLiteral("CAMBIO"));
        EXPECT_EQ(forms.pendingAnswers(), 0);
        return visto;
    };
    const auto cancela = [](KardexCambio &d) { d.cancelar()->click(); };
    const struct
    {
        const char *nombre;
        std::function<void(KardexCambio &)> cierra;
    } casos[] = {{"cancelled", cancela},
                 {"saved", [this](KardexCambio &d) {
                      // Raises whatever salary the dialog opened with by 25, rounded: 300.40
                      // becomes 325. Being a raise, it brings no lower-salary question and OK
                      // closes the dialog at once.
                      VelaClientDataSet &e = edit();
                      e.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 4, 5));
                      e.field(QStringLiteral("CB_SALARIO"))
                          .setAsFloat(std::round(e.field(QStringLiteral("CB_SALARIO")).asFloat() + 25));
                      d.ok()->click();
                      EXPECT_FALSE(d.isVisible());
                  }}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto [conservado, primeraVez] = abre(primero, c.cierra);
        const auto [otraVez, delSegundo] = abre(segundo, cancela);
        // The same address shows that the second opening reused the kept dialog. Without this the
        // comparison below would only compare two new dialogs and prove nothing about what is
        // carried over.
        EXPECT_EQ(otraVez, conservado);
        activa(segundo);
        const double salario = registro.field(QStringLiteral("CB_SALARIO")).asFloat();
        EXPECT_TRUE(delSegundo.contains(QStringLiteral("QLabel CB_SAL_SEM=") +
                                        formatFloat(QStringLiteral("#,0.00"), salario * 7)))
            << delSegundo.join(u'|').toStdString();
        // The two employees must give different texts, so that matching a new dialog below cannot
        // be a coincidence of equal data.
        EXPECT_NE(delSegundo, primeraVez);
        // Dropping the kept dialog forces the next opening to build a new one, whose texts serve
        // as the reference. It has to happen between the two openings for the second employee.
        liberaFormasKardex();
        EXPECT_EQ(delSegundo, abre(segundo, cancela).second);
    }
}

// Every movement of the other dialogs added, corrected and deleted end to end: each opens its own
// dialog, what is typed there reaches the server, a change of the comment is stored, and the
// deletion takes the row away.
TEST_F(KardexDialogosTest, otherMovementsAreAddedCorrectedAndDeleted)
{
    const int numero = activoSinBaja();
    ASSERT_GT(numero, 0);
    const struct
    {
        // The type doubles as the value typed into CB_TIPO, and forma is the object name the
        // opened dialog must have. One field specific to the movement is typed along with the date
        // and the comment.
        const char *tipo;
        const char *forma;
        const char *campo;
        const char *valor;
    } casos[] = {
        {"TURNO", "KardexTurno", "CB_TURNO", "VES"},      {"AREA", "KardexArea", "CB_NIVEL1", "NOR"},
        {"RENOVA", "KardexRenova", "CB_CONTRAT", "P"},    {"PRESTA", "KardexPresta", "CB_TABLASS", "2"},
        {"TIPNOM", "KardexTipoNomina", "CB_NOMINA", "2"}, {"RECON", "KardexGeneral", "CB_MONTO", "150"},
        {"BAJA", "KardexBaja", "CB_MOT_BAJ", "REN"},
    };
    DateTime fecha = DateTime::encodeDate(2027, 4, 1);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        activa(numero);
        // Gives each movement its own date, 4 April for TURNO, 7 April for AREA and so on, so that
        // enMovimiento lands on the row this case added.
        fecha = fecha + 3;
        const QString tipo = QString::fromLatin1(c.tipo);
        {
            ModalScript forms;
            forms.answer([&](QDialog &form) {
                EXPECT_EQ(form.objectName(), QLatin1String(c.forma));
                testing::capturaSiSePide(&form, QString::fromLatin1(c.forma));
                VelaClientDataSet &e = edit();
                e.field(QStringLiteral("CB_FECHA")).setAsDateTime(fecha);
                e.field(QStringLiteral("CB_TIPO")).setAsString(tipo);
                e.field(QString::fromLatin1(c.campo)).setText(QString::fromLatin1(c.valor));
                e.field(QStringLiteral("CB_COMENTA")).setAsString(QString::fromUtf8("Alta por diálogo"));
                static_cast<VelaDlgModal &>(form).ok()->click();
                EXPECT_FALSE(form.isVisible()) << "un movimiento grabado cierra el diálogo";
            });
            // Spare answers for whatever notices the save raises. How many are used is not
            // checked; what counts is that the form closes and the row is stored.
            DialogScript avisos;
            avisos.answer({mrOk, mrOk, mrOk});
            // RECON is added with no type named, which must open KardexGeneral; the type is then
            // the one the handler types. The other cases name their type and must get the dialog
            // made for it.
            k().agregaKardex(QLatin1String(c.tipo) == QLatin1String("RECON") ? QString() : tipo);
            EXPECT_EQ(forms.pendingAnswers(), 0);
        }
        ASSERT_EQ(kardexServidor(numero, c.tipo, "CB_COMENTA"), QString::fromUtf8("Alta por diálogo"));
        // Accepts either a positive number or the exact text, because the server may write a
        // number differently from the table. A CB_MONTO returned as 150.00 passes as a number,
        // while VES converts to 0 and so has to match as text.
        EXPECT_EQ(kardexServidor(numero, c.tipo, c.campo).toDouble() > 0 ||
                      kardexServidor(numero, c.tipo, c.campo) == QLatin1String(c.valor),
                  true);
        activa(numero);
        enMovimiento(c.tipo, fecha);
        {
            ModalScript forms;
            forms.answer([&](QDialog &form) {
                EXPECT_EQ(form.objectName(), QLatin1String(c.forma));
                VelaClientDataSet &e = edit();
                // Modifying may open the dialog with the row merely shown, so edit mode is entered
                // here if it is not already on; a field can only be assigned while the row is
                // being edited.
                if (!e.isEditing()) {
                    e.edit();
                }
                e.field(QStringLiteral("CB_COMENTA")).setAsString(QStringLiteral("Corregido"));
                static_cast<VelaDlgModal &>(form).ok()->click();
            });
            his().modificar();
            EXPECT_EQ(forms.pendingAnswers(), 0);
        }
        EXPECT_EQ(kardexServidor(numero, c.tipo, "CB_COMENTA"), QStringLiteral("Corregido"));
        activa(numero);
        enMovimiento(c.tipo, fecha);
        {
            DialogScript pregunta;
            pregunta.answer({mrOk, mrOk, mrOk});
            ModalScript forms;
            his().borrar();
        }
        // Counts by the corrected comment and not by type alone, since the employee may have other
        // movements of the same type that the deletion must leave in place.
        EXPECT_EQ(
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1 AND CB_TIPO = "
                                          "'%2' AND CB_COMENTA = 'Corregido'")
                               .arg(numero)
                               .arg(tipo)),
            0);
    }
}

// A row the server refuses keeps the dialog open in edit with the change pending: a movement dated
// before the hire of a hire row refused by the data set's check, and a type the server does not
// know. The dialog shows it so: OK and Cancelar edit, and each control shows the row as it is.
TEST_F(KardexDialogosTest, refusedSaveKeepsTheDialogInEdit)
{
    const int numero = activoSinBaja();
    activa(numero);
    const DateTime ingreso = registro.field(QStringLiteral("CB_FEC_ING")).asDateTime();
    const struct
    {
        // Each case breaks one rule only. RECON is a known type dated 30 days before the hire, and
        // NOEXIS has a later, ordinary date but is not among the types SetUp loads.
        DateTime fecha;
        const char *tipo;
    } casos[] = {{ingreso - 30, "RECON"}, {DateTime::encodeDate(2027, 5, 3), "NOEXIS"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const int antes =
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1").arg(numero));
        bool abierto = false;
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            VelaClientDataSet &e = edit();
            e.field(QStringLiteral("CB_FECHA")).setAsDateTime(c.fecha);
            e.field(QStringLiteral("CB_TIPO")).setAsString(QString::fromLatin1(c.tipo));
            {
                // The scope ends before the closing question is scripted, so the error boxes of
                // the save and the question asked on leaving are each answered by their own
                // script.
                DialogScript errores;
                errores.answer({mrOk, mrOk});
                auto &d = static_cast<BaseEdicion &>(form);
                d.ok()->click();
                // Read straight after OK, before the handler closes the form itself. It starts as
                // false, so the check after the call also fails if the handler never ran.
                abierto = form.isVisible();
                EXPECT_TRUE(e.isEditing() || e.changeCount() > 0);
                EXPECT_EQ(e.field(QStringLiteral("CB_TIPO")).asString(), QString::fromLatin1(c.tipo));
                EXPECT_FALSE(errores.shown().empty());
                EXPECT_TRUE(e.isEditing());
                EXPECT_TRUE(d.ok()->isEnabled());
                EXPECT_EQ(d.cancelar()->text(), QStringLiteral("&Cancelar"));
                const QStringList visto = testing::textosDeControles(d);
                // Announcing the data set makes the controls take the row again. If the texts are
                // the same before and after, the dialog was already showing the refused row as it
                // is.
                d.dataSource()->anunciaDataSet();
                EXPECT_EQ(testing::textosDeControles(d), visto);
            }
            DialogScript cierre;
            cierre.answer({mrIgnore, mrOk});
            static_cast<VelaDlgModal &>(form).cancelar()->click();
            // When Cancelar has not closed the form, reject does, so that the call that opened it
            // can return.
            if (form.isVisible()) {
                form.reject();
            }
        });
        k().agregaKardex(QString());
        EXPECT_TRUE(abierto);
        EXPECT_EQ(
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1").arg(numero)),
            antes);
    }
}

// The kardex rights as a table: the rights held, the movement's kind (system or user type, salary
// change or not) and supervisor mode give the screen's answer to delete and modify and whether the
// dialog lets the user edit.
TEST_F(KardexDialogosTest, kardexRightsTable)
{
    const int numero = demoEmpleado(QStringLiteral("CB_ACTIVO = 'S' AND EXISTS (SELECT 1 FROM KARDEX K WHERE "
                                                   "K.CB_CODIGO = E.CB_CODIGO AND K.CB_TIPO = 'CAMBIO')"));
    ASSERT_GT(numero, 0);
    activa(numero);
    HisKardex pantalla(*dm);
    // The screen asks for the group through the hook below, which reads this variable each time,
    // so the loop can change the group without building the screen again.
    int grupoSesion = 2;
    pantalla.grupo = [&grupoSesion] { return grupoSesion; };
    ASSERT_TRUE(pantalla.doConnect());
    const std::pair<int, int> b32{17, 32};
    // Works against the direction of the others. With b32 denied, a system movement cannot be
    // modified while b64 is held, yet it can once b64 is denied too; deletion is refused in both
    // cases.
    const std::pair<int, int> b64{17, 64};
    const std::pair<int, int> salario{268, 1};
    const std::pair<int, int> borrar{17, 4};
    const QString sinTipo = QStringLiteral("No Tiene Permiso Para Borrar Registros de este Tipo");
    const QString borraConf =
        QStringLiteral("No Tiene Permiso Para Borrar Registros Con Datos Confidenciales");
    const QString sistema = QStringLiteral("No Tiene Permisos Sobre Movimientos De Kardex Del Sistema");
    const QString modConf =
        QStringLiteral("No Tiene Permiso Para Modificar Registros Con Datos Confidenciales");
    const struct
    {
        // Two things show how the checks rank. With b32 and the salary right both denied in group
        // 1, deleting a CAMBIO is refused for its type while modifying it is refused for
        // confidential data. RECON passes with the same two denied, being neither a system
        // movement nor a salary change.
        const char *tipo;
        // The rights taken away for this row, copied as they are into denegados.
        std::set<std::pair<int, int>> sin;
        // Matters when b32 is denied: group 2 may not modify a CAMBIO, group 1 may. Deleting it is
        // refused to both.
        int grupo;
        // Holds a short key instead of the text, which esperado turns into the message. The key
        // conf stands for a different message when deleting than when modifying.
        const char *borra;    // nullptr: allowed
        const char *modifica; // nullptr: allowed
    } casos[] = {
        {"CAMBIO", {}, 2, nullptr, nullptr},
        {"CAMBIO", {salario}, 2, "conf", "conf"},
        {"CAMBIO", {b32}, 2, "tipo", "sistema"},
        {"CAMBIO", {b32}, 1, "tipo", nullptr},
        {"CAMBIO", {b32, b64}, 2, "tipo", nullptr},
        {"CAMBIO", {b32, salario}, 1, "tipo", "conf"},
        {"ALTA", {b32}, 2, "tipo", "sistema"},
        {"ALTA", {b32, b64}, 2, "tipo", nullptr},
        {"ALTA", {salario}, 2, nullptr, nullptr},
        {"ALTA", {borrar}, 2, "base", nullptr},
        {"RECON", {b32, salario}, 2, nullptr, nullptr},
        {"RECON", {borrar}, 2, "base", nullptr},
    };
    // A user-defined movement of the employee to read.
    {
        ModalScript alta;
        alta.answer([&](QDialog &form) {
            VelaClientDataSet &e = edit();
            e.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 6, 7));
            e.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("RECON"));
            static_cast<VelaDlgModal &>(form).ok()->click();
        });
        k().agregaKardex(QString());
    }
    // Reads the history again so that the RECON just added can be located by the cases below.
    his().refrescar();
    // Turns a key into its message. A null key gives an empty string, which is what the screen
    // must leave in the text when the action is allowed. The key conf is settled earlier, in
    // esperado, because it depends on the action.
    const auto mensajeDe = [&](const char *clave) -> QString {
        if (clave == nullptr) {
            return QString();
        }
        const QString k = QString::fromLatin1(clave);
        if (k == QLatin1String("tipo")) {
            return sinTipo;
        }
        if (k == QLatin1String("sistema")) {
            return sistema;
        }
        if (k == QLatin1String("base")) {
            return QStringLiteral("No Tiene Permiso Para Borrar Registros");
        }
        return QString();
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " grupo " << c.grupo << " sin " << c.sin.size());
        // The screen answers for the row on which the history stands, so the cursor is placed
        // before the questions are asked.
        ASSERT_TRUE(his().locate(QStringLiteral("CB_TIPO"), OleVariant(QString::fromLatin1(c.tipo))));
        denegados = c.sin;
        grupoSesion = c.grupo;
        // New strings for each case: an empty one afterwards means the screen gave no reason, not
        // that an old one was cleared.
        QString borra;
        QString modifica;
        const bool puedeBorrar = pantalla.puedeBorrar(borra);
        const bool puedeModificar = pantalla.puedeModificar(modifica);
        const auto esperado = [&](const char *clave, bool modificar) {
            if (clave != nullptr && QLatin1String(clave) == QLatin1String("conf")) {
                return modificar ? modConf : borraConf;
            }
            return mensajeDe(clave);
        };
        EXPECT_EQ(puedeBorrar, c.borra == nullptr);
        EXPECT_EQ(borra, esperado(c.borra, false));
        EXPECT_EQ(puedeModificar, c.modifica == nullptr);
        EXPECT_EQ(modifica, esperado(c.modifica, true));
    }

    // In the dialog: a system movement opens read-only without bit 32, editable in supervisor
    // mode; a user-defined one opens editable.
    const struct
    {
        const char *tipo;
        bool supervisor;
        bool editable;
    } dialogos[] = {{"ALTA", false, false}, {"ALTA", true, true}, {"RECON", false, true}};
    for (const auto &d : dialogos) {
        SCOPED_TRACE(testing::Message() << d.tipo << (d.supervisor ? " supervisor" : ""));
        // Bit 32 is denied in all three cases, so only the movement's kind and supervisor mode can
        // make the difference.
        denegados = {b32};
        dm->contexto().modoSupervisor = [&d] { return d.supervisor; };
        activa(numero);
        ASSERT_TRUE(his().locate(QStringLiteral("CB_TIPO"), OleVariant(QString::fromLatin1(d.tipo))));
        bool autoEdit = false;
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            // With autoEdit off, typing in a control does not put the row in edit, which is how a
            // read-only dialog is recognised here. It is copied out while the dialog is open and
            // compared afterwards.
            autoEdit = static_cast<BaseEdicion &>(form).dataSource()->autoEdit();
            static_cast<VelaDlgModal &>(form).cancelar()->click();
        });
        his().modificar();
        EXPECT_EQ(autoEdit, d.editable);
    }
}

// The screen: newest first, the salary column only with (268, 1), its columns in order under their
// titles when it opens, when it reads the history again and after a movement added from it (each
// read makes the history's fields anew), "Fecha" sorts by date and level, and printing a form is
// refused on vacation, leave and disability rows.
TEST_F(KardexDialogosTest, historyScreenColumnsSortAndFormPrint)
{
    // An employee with a vacation movement is needed because the last part of the test tries to
    // print a form from such a row.
    const int numero =
        cuentaServidor(QStringLiteral("SELECT MIN(CB_CODIGO) FROM KARDEX WHERE CB_TIPO = 'VACA'"));
    ASSERT_GT(numero, 0);
    activa(numero);
    // Lists the titles as the user sees them: it goes through the visual positions from left to
    // right, maps each to its logical column and leaves out hidden ones. A column that was moved
    // or hidden by mistake therefore changes the result.
    const auto titulosDe = [](const HisKardex &pantalla) {
        QStringList titulos;
        const QHeaderView *h = pantalla.grid()->horizontalHeader();
        for (int v = 0; v < pantalla.grid()->model()->columnCount(); ++v) {
            const int logical = h->logicalIndex(v);
            if (!h->isSectionHidden(logical)) {
                titulos.append(pantalla.grid()->model()->headerData(logical, Qt::Horizontal).toString());
            }
        }
        return titulos;
    };
    const auto esperados = [](bool salario) {
        QStringList titulos{QStringLiteral("Fecha"), QStringLiteral("Tipo"), QString::fromUtf8("Descripción"),
                            QStringLiteral("Salario Diario"), QString::fromUtf8("Monto/Días")};
        if (!salario) {
            titulos.removeAll(QStringLiteral("Salario Diario"));
        }
        return titulos;
    };
    // The right as it stands when the screen reads the history: opened with it, read again
    // without it and with it, and after a movement added from the screen.
    int dia = 0;
    {
        HisKardex pantalla(*dm);
        ASSERT_TRUE(pantalla.doConnect());
        // Watches the grid's model while the history is read again and rows are added, and reports
        // any breach of Qt's rules for item models. It is declared after the screen, so it goes
        // away before the model it watches.
        QAbstractItemModelTester tester(pantalla.grid()->model());
        EXPECT_EQ(titulosDe(pantalla), esperados(true));
        // The screen was opened with the salary right, so the first pass takes the column away and
        // the second has to bring it back, in its old place.
        for (const bool salario : {false, true}) {
            SCOPED_TRACE(salario);
            denegados = salario ? std::set<std::pair<int, int>>{} : std::set<std::pair<int, int>>{{268, 1}};
            pantalla.doRefresh();
            EXPECT_EQ(titulosDe(pantalla), esperados(salario)) << "read again";
            const int renglones = pantalla.grid()->model()->rowCount();
            ASSERT_TRUE(his().locate(QStringLiteral("CB_TIPO"), OleVariant(QStringLiteral("ALTA"))));
            ModalScript alta;
            alta.answer([&](QDialog &form) {
                VelaClientDataSet &e = edit();
                // The counter gives the two passes different dates, 7 and 8 June, so that the
                // second movement does not repeat the first.
                e.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 6, 7 + dia++));
                e.field(QStringLiteral("CB_TIPO")).setAsString(QStringLiteral("RECON"));
                static_cast<VelaDlgModal &>(form).ok()->click();
            });
            pantalla.doInsert();
            EXPECT_EQ(alta.pendingAnswers(), 0);
            EXPECT_EQ(pantalla.grid()->model()->rowCount(), renglones + 1);
            EXPECT_EQ(titulosDe(pantalla), esperados(salario)) << "after a movement added";
        }
    }
    // Here each right is in force from the opening of a new screen, whereas above it changed under
    // a screen already open.
    for (const bool salario : {true, false}) {
        SCOPED_TRACE(salario);
        denegados = salario ? std::set<std::pair<int, int>>{} : std::set<std::pair<int, int>>{{268, 1}};
        HisKardex pantalla(*dm);
        ASSERT_TRUE(pantalla.doConnect());
        QAbstractItemModelTester tester(pantalla.grid()->model());
        EXPECT_EQ(titulosDe(pantalla), esperados(salario));
        his().first();
        const DateTime primera = his().field(QStringLiteral("CB_FECHA")).asDateTime();
        his().last();
        EXPECT_GE(primera, his().field(QStringLiteral("CB_FECHA")).asDateTime());
    }
    denegados = {};
    HisKardex pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    testing::capturaSiSePide(&pantalla, QStringLiteral("HisKardex"));
    const int fecha = pantalla.grid()->tableModel()->columnOf(QStringLiteral("CB_FECHA"));
    // sectionClicked is a signal of the header, so calling it tells the grid what a mouse click on
    // the "Fecha" title would.
    pantalla.grid()->horizontalHeader()->sectionClicked(fecha);
    QList<std::pair<double, int>> orden;
    his().first();
    while (!his().eof()) {
        orden.append({his().field(QStringLiteral("CB_FECHA")).asDateTime().days(),
                      his().field(QStringLiteral("CB_NIVEL")).asInteger()});
        his().next();
    }
    // Pairs compare by date first and by CB_NIVEL when the dates are equal, so (46000, 1), (46000,
    // 3), (46001, 1) is in order. Reading backwards accepts the descending order too, as the test
    // does not fix which one the click gives.
    EXPECT_TRUE(std::is_sorted(orden.begin(), orden.end()) || std::is_sorted(orden.rbegin(), orden.rend()));
    ASSERT_TRUE(his().locate(QStringLiteral("CB_TIPO"), OleVariant(QStringLiteral("VACA"))));
    DialogScript script;
    script.answer(mrOk);
    pantalla.doPrintForma();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().mensaje,
              QStringLiteral("Solamente se pueden Imprimir Formas de Movimientos de Kardex"));
}

// The payroll history never adds, whatever the rights; the disability and leave histories print
// the form of their own entity.
TEST_F(KardexDialogosTest, historyPagesRefuseAddingPayrollsAndPrintTheirForms)
{
    // Finds the description of a history page by its class name. An unknown name throws with that
    // name, since there is no page to return a reference to.
    const auto pagina = [](const char *clase) -> const PaginaGridEmpleado & {
        for (const PaginaGridEmpleado &p : paginasGridEmpleado()) {
            if (QLatin1String(p.clase) == QLatin1String(clase)) {
                return p;
            }
        }
        throw std::logic_error(clase);
    };
    {
        EmpGridPagina nominas(*dm, pagina("HisNominas"));
        ASSERT_TRUE(nominas.doConnect());
        DialogScript script;
        script.answer(mrOk);
        nominas.doInsert();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().front().mensaje,
                  QString::fromUtf8("No se puede agregar al Historial de Nóminas"));
    }
    const struct
    {
        const char *clase;
        const char *tipoKardex;
        // The number the print hook must receive for a row of this history.
        int entidad;
    } casos[] = {{"HisIncapaci", "INCA", 29}, {"HisPermisos", "PERM", 55}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        const int numero =
            cuentaServidor(QStringLiteral("SELECT MIN(CB_CODIGO) FROM KARDEX WHERE CB_TIPO = '%1'")
                               .arg(QLatin1String(c.tipoKardex)));
        ASSERT_GT(numero, 0);
        activa(numero);
        int impresa = 0;
        // Replaces printing with noting the entity asked for. The zero set before means that
        // nothing was printed.
        ServiciosEmpleado::actuales().imprimeFormaRegistro = [&impresa](int entidad, ClientDataSet &) {
            impresa = entidad;
        };
        // Clears the hook on every way out of the iteration, including a failed ASSERT, because it
        // holds a reference to a local variable and the service object outlives the test.
        const auto limpia = qScopeGuard([] { ServiciosEmpleado::actuales().imprimeFormaRegistro = {}; });
        EmpGridPagina historia(*dm, pagina(c.clase));
        ASSERT_TRUE(historia.doConnect());
        QAbstractItemModelTester tester(historia.grid()->model());
        ASSERT_GT(historia.grid()->model()->rowCount(), 0);
        historia.doPrintForma();
        EXPECT_EQ(impresa, c.entidad);
    }
}

// The accumulated amounts per legal entity: without an active legal entity the sum is shown and
// adjustments are refused; choosing one lets them through; choosing the sum again clears the
// choice, so they are refused again.
TEST_F(KardexDialogosTest, accumulatedPerLegalEntityNeedsOneChosen)
{
    VelaClientDataSet razones;
    catalogo(razones, QStringLiteral("cdsRSocial"),
             {{QStringLiteral("RS_CODIGO"), true}, {QStringLiteral("RS_NOMBRE"), true}},
             {QString::fromUtf8("NTE|Industrias del Norte"), QString::fromUtf8("BAJ|Servicios del Bajío")});
    VelaClientDataSet conceptos;
    catalogo(conceptos, QStringLiteral("cdsConceptos"),
             {{QStringLiteral("CO_NUMERO"), false}, {QStringLiteral("CO_DESCRIP"), true}},
             {QStringLiteral("1|Sueldo")});
    // The call has to come before the next line: from there on the local string named activa hides
    // the fixture's method of that name.
    activa(activoSinBaja());
    QString activa;
    HisAcumuladosRS pantalla(*dm);
    // The local string plays the part of the session's active legal entity. The screen reads and
    // changes it only through these two hooks, so the test can see each choice it makes.
    pantalla.razonSocial = [&activa] { return activa; };
    pantalla.setRazonSocial = [&activa](const QString &r) { activa = r; };
    ASSERT_TRUE(pantalla.doConnect());
    QStringList entradas;
    for (int i = 0; i < pantalla.razones()->count(); ++i) {
        entradas.append(pantalla.razones()->itemText(i));
    }
    // The sum is the entry with an empty code, so nothing stands before its equals sign, and it
    // comes first. The legal entities follow in catalogue order.
    EXPECT_EQ(entradas, (QStringList{QStringLiteral(" = Suma de las razones sociales"),
                                     QStringLiteral("NTE = Industrias del Norte"),
                                     QString::fromUtf8("BAJ = Servicios del Bajío")}));
    const QString sinRazon =
        QString::fromUtf8("No es posible agregar los acumulados del empleado, es necesario elegir "
                          "una razón social para realizar ajustes por concepto y empleado");
    const struct
    {
        // Position in the list: 0 is the sum and 2 is BAJ. The order of the cases matters, because
        // the last one shows that going back to the sum clears the BAJ chosen before it.
        int entrada;
        const char *activa;
        bool rechazo;
    } casos[] = {{0, "", true}, {2, "BAJ", false}, {0, "", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        pantalla.razones()->setCurrentIndex(c.entrada);
        EXPECT_EQ(activa, QString::fromLatin1(c.activa));
        DialogScript script;
        script.answer(mrOk);
        // Queued in every case and used only when the adjustment dialog opens. One answer left
        // over therefore proves that the refusal came before any dialog, and none left over that
        // the adjustment went through.
        ModalScript forms;
        forms.answer([](QDialog &form) { static_cast<VelaDlgModal &>(form).cancelar()->click(); });
        pantalla.doInsert();
        if (c.rechazo) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown().front().titulo, QStringLiteral("Error al Agregar"));
            EXPECT_EQ(script.shown().front().mensaje, sinRazon);
            EXPECT_EQ(forms.pendingAnswers(), 1);
        } else {
            EXPECT_TRUE(script.shown().empty());
            EXPECT_EQ(forms.pendingAnswers(), 0);
        }
    }
}

// The vacation history shows the server's figures: with setting 296 the balance tab comes first,
// without it it is hidden and the screen opens on the days enjoyed.
TEST_F(KardexDialogosTest, vacationHistoryFollowsSetting296)
{
    activa(1);
    for (const bool saldos : {true, false}) {
        SCOPED_TRACE(saldos);
        // Holds the numbers of the global settings that answer yes; an empty set turns them all
        // off.
        globalesSi = saldos ? std::set<int>{HisVacacion::kGlobalSaldo} : std::set<int>{};
        // Closed so that the second pass reads the history again under its own setting instead of
        // finding it open from the first.
        dm->cdsHisVacacion().close();
        HisVacacion pantalla(*dm);
        pantalla.resize(900, 520);
        pantalla.show();
        ASSERT_TRUE(pantalla.doConnect());
        EXPECT_EQ(pantalla.paginas()->isTabVisible(0), saldos);
        // With tab 0 hidden, the first one left to open on is tab 1.
        EXPECT_EQ(pantalla.paginas()->currentIndex(), saldos ? 0 : 1);
        VelaClientDataSet &resumen = dm->cdsEmpVacacion();
        ASSERT_TRUE(resumen.isActive());
        ASSERT_FALSE(resumen.isEmpty());
        EXPECT_EQ(pantalla.figura(QStringLiteral("CB_TOT_GOZ")).trimmed(),
                  resumen.field(QStringLiteral("CB_TOT_GOZ")).displayText());
        EXPECT_GT(pantalla.gridDe(1)->model()->rowCount(), 0);
        testing::capturaPestanasSiSePide(&pantalla, pantalla.paginas(),
                                         saldos ? QStringLiteral("HisVacacion")
                                                : QStringLiteral("HisVacacionSinSaldo"));
        pantalla.hide();
    }
}

// The vacation plan: "< Todos >" asks for status -1, a final date before the initial one is
// refused before reading, and "Autorizar" with "Todos" authorises the visible requests, skipping
// processed ones, after the confirmation.
TEST_F(KardexDialogosTest, vacationPlanFiltersAndAuthorisesAllVisible)
{
    PlanVacacion pantalla(*dm);
    pantalla.fechaInicial()->setValue(DateTime::encodeDate(2020, 1, 1));
    pantalla.fechaFinal()->setValue(DateTime::encodeDate(2030, 12, 31));
    ASSERT_TRUE(pantalla.doConnect());
    const VelaParams &p = pantalla.parametros();
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("Status"))).value.toInt(), -1);
    VelaClientDataSet &plan = dm->cdsPlanVacacion();
    const int filas = plan.recordCount();
    ASSERT_GT(filas, 0);
    testing::capturaSiSePide(&pantalla, QStringLiteral("PlanVacacion"));
    {
        DialogScript script;
        script.answer(mrOk);
        // Setting the date is enough to bring the message, without asking for any reading. The
        // filter button then brings it a second time, hence two boxes in all, and the unchanged
        // row count shows that the plan was not read.
        pantalla.fechaFinal()->setValue(DateTime::encodeDate(2019, 12, 1));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().front().mensaje,
                  QString::fromUtf8("La fecha final deber ser mayor ó igual a la fecha inicial"));
        script.answer(mrOk);
        pantalla.filtrar()->click();
        EXPECT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(plan.recordCount(), filas);
    }
    pantalla.fechaFinal()->setValue(DateTime::encodeDate(2030, 12, 31));
    // Some processed requests must exist beforehand, or finding their number unchanged at the end
    // would say nothing about skipping them.
    const int procesadas =
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM VACAPLAN WHERE VP_STATUS = 3"));
    ASSERT_GT(procesadas, 0);
    // The cursor is put on the last row and its employee noted, so that the check after
    // authorising shows whether the user's place in the grid was kept.
    plan.last();
    const QVariant actual = plan.field(QStringLiteral("CB_CODIGO")).asInteger();
    pantalla.todos()->setChecked(true);
    {
        DialogScript script;
        // The first answer accepts the confirmation; the others are spare, for notices that may
        // follow.
        script.answer({mrYes, mrOk, mrOk});
        pantalla.boton(1)->click();
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.shown().front().mensaje,
                  QStringLiteral("Seguro de autorizar todos los registros visibles"));
    }
    EXPECT_EQ(plan.field(QStringLiteral("CB_CODIGO")).asInteger(), actual.toInt());
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM VACAPLAN WHERE VP_STATUS = 3")),
              procesadas);
    // No request may be left in these two statuses after authorising, while the count of those in
    // status 3 stays as it was.
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM VACAPLAN WHERE VP_STATUS IN (0, 2)")), 0);
}

// A position change of an employee paid by tabulator, answered Yes, goes through the employee
// record: when the server takes it the kardex row is dropped and the dialog closes; when it refuses
// it (the record was changed meanwhile) the movement stays pending in the open dialog. Either way
// the multiple-changes switch is off again.
TEST_F(KardexDialogosTest, positionByTabulatorKeepsTheMovementWhenTheRecordIsRefused)
{
    const int numero = activoSinBaja();
    ASSERT_GT(numero, 0);
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_AUTOSAL = 'S' WHERE CB_CODIGO = %1").arg(numero));
    // Sending the employee record goes through the real save of the data module, so the server can
    // accept or refuse it.
    registro.alEnviarDatos = [this](VelaClientDataSet &) { dm->grabaEmpleado().grabaEmpleado(); };
    // Any position other than the employee's own will do; the lowest code makes the choice
    // repeatable.
    const QString puestoOtro = enServidor(
        QStringLiteral(
            "SELECT MIN(PU_CODIGO) FROM PUESTO WHERE PU_CODIGO <> (SELECT CB_PUESTO FROM EMPLEADO WHERE "
            "CB_CODIGO = %1)")
            .arg(numero));
    ASSERT_FALSE(puestoOtro.isEmpty());
    // The refusal goes first because it must leave the position and the kardex as they were, so
    // the accepted pass starts from the same state.
    for (const bool rechazo : {true, false}) {
        SCOPED_TRACE(rechazo);
        activa(numero);
        const int antes =
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1").arg(numero));
        bool abierto = false;
        bool pendiente = false;
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("KardexPuesto"));
            VelaClientDataSet &e = edit();
            e.field(QStringLiteral("CB_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 6, 14));
            e.field(QStringLiteral("CB_PUESTO")).setAsString(puestoOtro);
            e.field(QStringLiteral("CB_AUTOSAL")).setAsString(QStringLiteral("S"));
            if (rechazo) {
                // Changes the record on the server while the dialog is open. The copy loaded by
                // activa is then out of date, which makes the server refuse the save.
                sqlExec(demo(),
                        QStringLiteral("UPDATE EMPLEADO SET CB_TEL = '81 1234 5678' WHERE CB_CODIGO = %1")
                            .arg(numero));
            }
            {
                DialogScript script;
                // The first answer is the Yes that sends the change through the employee record.
                script.answer({mrYes, mrOk, mrOk, mrOk});
                static_cast<VelaDlgModal &>(form).ok()->click();
            }
            // Both facts are noted before the handler cancels the dialog, since cancelling drops
            // the pending movement.
            abierto = form.isVisible();
            pendiente = e.isEditing() || e.changeCount() > 0;
            EXPECT_FALSE(dm->estadoModulo().cambiosMultiples);
            if (form.isVisible()) {
                DialogScript cierre;
                cierre.answer({mrIgnore, mrOk});
                static_cast<VelaDlgModal &>(form).cancelar()->click();
                if (form.isVisible()) {
                    form.reject();
                }
            }
        });
        k().agregaKardex(QStringLiteral("PUESTO"));
        EXPECT_EQ(abierto, rechazo);
        EXPECT_EQ(pendiente, rechazo);
        EXPECT_FALSE(dm->estadoModulo().cambiosMultiples);
        const int despues =
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1").arg(numero));
        if (rechazo) {
            EXPECT_EQ(despues, antes);
        } else {
            // The row typed in the dialog is dropped, so the growth comes from saving the employee
            // record. Only growth is required, not an exact number of rows.
            EXPECT_GT(despues, antes);
            EXPECT_EQ(
                enServidor(QStringLiteral("SELECT CB_PUESTO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
                puestoOtro);
        }
    }
}

// Multiple changes: typing another employee while the one shown holds unsaved changes asks first.
// Staying keeps the employee and the changes; leaving them drops the changes and moves; saving
// records them on the employee they were typed for, then moves.
TEST_F(KardexDialogosTest, multipleChangesAskBeforeMovingToAnotherEmployee)
{
    const int primero = activoSinBaja();
    const int segundo = demoEmpleado(QStringLiteral("CB_ACTIVO = 'S' AND CB_CODIGO > %1").arg(primero));
    ASSERT_GT(segundo, 0);
    registro.alEnviarDatos = [this](VelaClientDataSet &) { dm->grabaEmpleado().grabaEmpleado(); };
    // Stands in for the shell's change of employee: it makes the requested one active and reports
    // success. The guard below removes it because it refers to this fixture.
    ServiciosEmpleado::actuales().setEmpleadoNumero = [this](int n) {
        activa(n);
        return true;
    };
    const auto limpia = qScopeGuard([] { ServiciosEmpleado::actuales().setEmpleadoNumero = {}; });
    const struct
    {
        const char *boton; // of the close warning
        int activoDespues;
        bool grabado;
    } casos[] = {
        {"noSalir", primero, false}, {"salirSinGuardar", segundo, false}, {"guardar", segundo, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.boton);
        activa(primero);
        // Built from the length of the button's name: noSalir and guardar give 81 7777,
        // salirSinGuardar gives 81 16665. The shared number does no harm, as the noSalir case must
        // store nothing and so the match in the guardar case comes from its own save.
        const QString telefono = QStringLiteral("81 %1").arg(QLatin1String(c.boton).size() * 1111);
        bool pendienteSeQueda = false;
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = como<KardexVarios>(form);
            testing::capturaPestanasSiSePide(&d, d.paginas(), QStringLiteral("KardexVarios"));
            if (!registro.isEditing()) {
                registro.edit();
            }
            registro.field(QStringLiteral("CB_TEL")).setAsString(telefono);
            // Puts the other employee in the lookup as if typed; cambiaEmpleado is what acts on it
            // and raises the warning.
            d.empleado()->setLlave(QString::number(segundo));
            {
                DialogScript avisos;
                avisos.answer({mrOk, mrOk});
                d.cambiaEmpleado();
            }
            // Read before the dialog is rejected, because closing throws away whatever is still
            // pending.
            pendienteSeQueda = registro.isEditing() || registro.changeCount() > 0;
            DialogScript cierre;
            cierre.answer({mrOk, mrOk});
            // Queued only now, after the first warning has used its own handler, so it serves the
            // warning that closing brings when changes are still pending. If there are none, it
            // stays unused.
            forms.answer(
                [](QDialog &aviso) { static_cast<CerrarEdicion &>(aviso).salirSinGuardar()->click(); });
            d.reject();
        });
        // Second in the queue: the first handler takes the dialog itself, and this one takes the
        // warning that cambiaEmpleado opens from inside it.
        forms.answer([&c](QDialog &aviso) {
            auto &a = static_cast<CerrarEdicion &>(aviso);
            QPushButton *boton = QLatin1String(c.boton) == QLatin1String("guardar") ? a.guardar()
                                 : QLatin1String(c.boton) == QLatin1String("salirSinGuardar")
                                     ? a.salirSinGuardar()
                                     : a.noSalir();
            boton->click();
        });
        k().agregaKardexMultiple();
        EXPECT_EQ(empleado, c.activoDespues);
        EXPECT_EQ(pendienteSeQueda, c.activoDespues == primero);
        EXPECT_EQ(
            enServidor(QStringLiteral("SELECT CB_TEL FROM EMPLEADO WHERE CB_CODIGO = %1").arg(primero)) ==
                telefono,
            c.grabado);
        EXPECT_NE(enServidor(QStringLiteral("SELECT CB_TEL FROM EMPLEADO WHERE CB_CODIGO = %1").arg(segundo)),
                  telefono);
    }
}

// The adjustment chooser opens on the existing disability; Cancel gives no choice, OK the radio
// chosen; its texts carry the caller's caption, message and both dates.
TEST(EscogeAjustarIncapacidad, returnsTheChoiceOrNothing)
{
    const struct
    {
        bool eligeNueva;
        ModalResult boton;
        // False stands for adjusting the existing disability, true for the new one, and empty for
        // Cancel. The last case picks the new one and then cancels, to show that a choice made
        // before Cancel is not returned.
        std::optional<bool> resultado;
    } casos[] = {{false, mrOk, false}, {true, mrOk, true}, {true, mrCancel, std::nullopt}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.eligeNueva << " " << c.boton);
        QStringList textos;
        bool preseleccion = false;
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &d = static_cast<EscogeAjustar &>(form);
            // Read before any click, so that it tells which choice the dialog opened with.
            preseleccion = d.ajustar()->isChecked();
            textos = {d.windowTitle(), d.mensaje()->text(), d.ajustar()->text(), d.ajustarNueva()->text()};
            if (c.eligeNueva) {
                d.ajustarNueva()->click();
            }
            (c.boton == mrOk ? d.ok() : d.cancelar())->click();
        });
        EXPECT_EQ(escogeAjustarIncapacidad(QStringLiteral("Incapacidades"), QStringLiteral("Se encima"),
                                           11512, DateTime::encodeDate(2027, 2, 3),
                                           DateTime::encodeDate(2027, 2, 5)),
                  c.resultado);
        EXPECT_TRUE(preseleccion);
        // The first date belongs to the existing disability and the second to the new one, written
        // as day, short month name and year: 3 February 2027 becomes 03/Feb/2027.
        EXPECT_EQ(textos, (QStringList{QStringLiteral("Incapacidades"), QStringLiteral("Se encima"),
                                       QStringLiteral("Ajustar Incapacidad del : 03/Feb/2027"),
                                       QStringLiteral("Ajustar Incapacidad Nueva del : 05/Feb/2027")}));
    }
}

} // namespace cardo

namespace cardo {

// With plazas in use a plaza movement opens its own dialog, its plaza lookup over the vacant plazas
// (and the employee's own); leaving it adds nothing to the kardex.
TEST_F(KardexDialogosTest, plazaMovementOpensItsDialogOverTheVacantPlazas)
{
    const int numero = activoSinBaja();
    activa(numero);
    dm->contexto().usaPlazas = [] { return true; };
    const int antes =
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1").arg(numero));
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto &d = como<KardexPlaza>(form);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Cambio de Plaza"));
        // Compared by address: the lookup must use the data module's own set of plazas and not
        // another with the same rows.
        EXPECT_EQ(d.plaza()->lookupDataset(), &dm->cdsPlazasLookup());
        // Requires only that some filter is set, not what it says; without one the lookup would
        // offer the whole set.
        EXPECT_FALSE(d.plaza()->filtro().isEmpty());
        // Nothing has been typed yet, so the type must come from the one passed to agregaKardex.
        EXPECT_EQ(edit().field(QStringLiteral("CB_TIPO")).asString(), QStringLiteral("PLAZA"));
        testing::capturaSiSePide(&form, QStringLiteral("KardexPlaza"));
        d.cancelar()->click();
        if (form.isVisible()) {
            form.reject();
        }
    });
    DialogScript avisos;
    avisos.answer({mrIgnore, mrOk, mrOk});
    k().agregaKardex(QStringLiteral("PLAZA"));
    EXPECT_EQ(forms.pendingAnswers(), 0);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = %1").arg(numero)),
              antes);
}

} // namespace cardo
