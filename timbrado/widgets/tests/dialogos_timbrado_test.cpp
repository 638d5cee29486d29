/*
 * Drives the stamping module's modal dialogs from start to end: the RFC check result, the account
 * editor and the employee searches. A modal call blocks its caller, so a dialog test first queues
 * a lambda in a ModalScript; it runs inside the open dialog, types and clicks like a user, and
 * closes it. Message boxes raised meanwhile are answered and recorded by a DialogScript. When the
 * modal call returns, the test examines what was left in the data sets and output arguments. One
 * test checks the search's static colour and filter functions without a dialog.
 */
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/captura_skin.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/widgets/busca_empleado_timbrado.h"
#include "timbrado/widgets/detalle_validacion_rfc.h"
#include "timbrado/widgets/edit_cuenta_timbrado.h"
#include "timbrado/widgets/instala_dialogos_timbrado.h"
#include "timbrado/widgets/tests/timbrado_sesion_test.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_numero.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// Fixture over TimbradoSesionTest, from which the tests take timbrado, server, sesion and demo().
// It adds two helpers: one fills a data set with rows like those of an RFC check, the other reads
// a grid column back as text.
class DialogosTimbradoTest : public TimbradoSesionTest
{
protected:
    // Ten verified employees, the last three rejected, in reverse order of number.
    static void llenaVerificados(VelaClientDataSet &ds, int cuantos, int rechazados)
    {
        // FILTROS carries the result of the check: Si for an accepted RFC, No for a rejected one.
        ds.addFieldDef({.name = QStringLiteral("CB_CODIGO"), .type = FieldType::Integer});
        ds.addFieldDef({.name = QStringLiteral("CB_RFC"), .type = FieldType::String, .size = 30});
        ds.addFieldDef({.name = QStringLiteral("PRETTYNAME"), .type = FieldType::String, .size = 90});
        ds.addFieldDef({.name = QStringLiteral("FILTROS"), .type = FieldType::String, .size = 2});
        ds.createDataSet();
        // Counts down so that the rows arrive as 10, 9 and so on to 1: a dialog that shows
        // employee 1 first must have sorted them itself. With cuantos 0 the set stays open and
        // empty.
        for (int i = cuantos; i >= 1; --i) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(i);
            ds.field(QStringLiteral("CB_RFC"))
                .setAsString(QStringLiteral("GAHM8501%1AB1").arg(i, 2, 10, QChar(u'0')));
            ds.field(QStringLiteral("PRETTYNAME"))
                .setAsString(QStringLiteral("García Hernández, Empleado %1").arg(i));
            // Rejects the highest numbers: with 10 and 3 the bound is 7, so 8, 9 and 10 get No.
            ds.field(QStringLiteral("FILTROS"))
                .setAsString(i > cuantos - rechazados ? QStringLiteral("No") : QStringLiteral("Si"));
            ds.post();
        }
    }

    // Reads the column through the grid's model and not the data set, so the values come in the
    // order and under the filter that the grid shows.
    static QStringList columna(const VelaGrid &grid, const QString &campo)
    {
        QStringList valores;
        const DataSetTableModel *m = grid.tableModel();
        const int c = m->columnOf(campo);
        for (int r = 0; r < m->rowCount(); ++r) {
            valores << m->index(r, c).data().toString();
        }
        return valores;
    }
};

// The counts of the check on three lines, the rejected rows in red, the switch that leaves only
// them, the export of the list, and OK emptying the results; an empty result counts zeros.
TEST_F(DialogosTimbradoTest, theRfcResultCountsFiltersAndExportsTheVerifiedEmployees)
{
    VelaClientDataSet empleados;
    llenaVerificados(empleados, 10, 3);
    VelaClientDataSet errores;
    errores.addFieldDef({.name = QStringLiteral("CB_RFC"), .type = FieldType::String, .size = 30});
    errores.createDataSet();
    errores.append();
    errores.field(QStringLiteral("CB_RFC")).setAsString(QStringLiteral("XAXX010101000"));
    errores.post();
    QStringList exportados;
    ServiciosForma &servicios = ServiciosForma::actuales();
    // Keeps the current export service, because the replacement below captures exportados, a
    // local, by reference; it is put back as soon as the dialog has closed.
    const ServiciosForma::SalidaGrid anterior = servicios.exportaGrid;
    servicios.exportaGrid = [&](QAbstractItemView &, ClientDataSet *ds, const QString &titulo,
                                const QString &clave, const ServiciosForma::Encabezado &e) {
        // The three-string arg() fills %1 to %3 in one pass and the two later calls fill %4 and
        // %5. A null data set is recorded as -1, which cannot be mistaken for an empty list.
        exportados << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(titulo, clave, e.texto1)
                          .arg(ds != nullptr ? ds->recordCount() : -1)
                          .arg(int(e.tipo1));
    };

    ModalScript script;
    // Queued now and run inside muestraDetalleValidacionRFC below. The cast to a reference throws
    // if another kind of dialog opens.
    script.answer([&](QDialog &form) {
        auto &d = dynamic_cast<DetalleMasivosValidacionRFC &>(form);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Validación de RFC de Empleados"));
        EXPECT_EQ(d.detalleVerificacion()->toPlainText(),
                  QStringLiteral("Empleados: 10 \n    Con RFC Correcto: 7\n    Con RFC Incorrecto: 3"));
        EXPECT_FALSE(d.cancelar()->isVisible());
        VelaGrid &grid = *d.grid();
        EXPECT_EQ(columna(grid, QStringLiteral("CB_CODIGO")).first(), QStringLiteral("1"))
            << "sorted by number";
        testing::capturaSiSePide(&d, QStringLiteral("detalle_validacion_rfc"));
        // The button is a toggle: this click leaves employees 8, 9 and 10, and the second one
        // below brings back all ten.
        d.soloIncorrectos()->click();
        EXPECT_EQ(columna(grid, QStringLiteral("FILTROS")),
                  (QStringList{QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("No")}));
        for (int r = 0; r < 3; ++r) {
            const auto colores = grid.coloresRenglon(r, false);
            ASSERT_TRUE(colores.has_value());
            EXPECT_EQ(colores->texto, QColor(255, 0, 0));
        }
        d.soloIncorrectos()->click();
        EXPECT_EQ(grid.tableModel()->rowCount(), 10);
        EXPECT_FALSE(grid.coloresRenglon(0, false).has_value()) << "an accepted RFC in the grid's colour";
        DialogScript cajas;
        // One answer per click: the first export is declined and the second accepted, so exactly
        // one entry may reach exportados.
        cajas.answer({mrNo, mrYes});
        d.exportar()->click();
        d.exportar()->click();
        ASSERT_EQ(cajas.shown().size(), 2U);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Exportar..."));
        EXPECT_EQ(
            cajas.shown()[0].mensaje,
            QString::fromUtf8("¿ Desea exportar a Excel la información de Validación de RFC de Empleados ?"));
        d.ok()->click();
    });
    muestraDetalleValidacionRFC(empleados, errores);
    servicios.exportaGrid = anterior;
    // A single entry proves that the No exported nothing. Its count is 10 because the toggle was
    // off again by the time of the export.
    EXPECT_EQ(exportados,
              QStringList{QString::fromUtf8("Validación de RFC de Empleados|IM|Validación de RFC de "
                                            "Empleados|10|%1")
                              .arg(int(TipoEstado::stTodos))});
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_FALSE(empleados.isFiltered());
    EXPECT_TRUE(empleados.hayQueRefrescar());

    // Shown again, the list is still by number from the first.
    script.answer([](QDialog &form) {
        auto &d = dynamic_cast<DetalleMasivosValidacionRFC &>(form);
        EXPECT_EQ(columna(*d.grid(), QStringLiteral("CB_CODIGO")).first(), QStringLiteral("1"));
        d.ok()->click();
    });
    muestraDetalleValidacionRFC(empleados, errores);

    // Fields but no rows: the counts must read zero. errores is empty too by now, after the OK of
    // the first showing.
    VelaClientDataSet vacios;
    llenaVerificados(vacios, 0, 0);
    script.answer([](QDialog &form) {
        auto &d = dynamic_cast<DetalleMasivosValidacionRFC &>(form);
        EXPECT_EQ(d.detalleVerificacion()->toPlainText(),
                  QStringLiteral("Empleados: 0 \n    Con RFC Correcto: 0\n    Con RFC Incorrecto: 0"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    muestraDetalleValidacionRFC(vacios, errores);
}

// The account dialog opens on the accounts' modify with the accounts fetched; each check refuses
// the row with the focus on the failing field and the typed values kept; a good row is saved; the
// password is never readable in the dialog nor in a grid of the accounts.
TEST_F(DialogosTimbradoTest, theAccountDialogChecksEachFieldAndMasksThePassword)
{
    instalaDialogosTimbrado(*timbrado, {});
    // Every bit of the accounts' right: query, add, delete, modify, print.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   DmTimbrado::kDerechoCuentasTimbrado, 0x1F);
    // Loads the session's rights after the grant, so that they include it. 0x1F is 31, the five
    // low bits, one for each right named above.
    sesion.cargaArregloDerechos();
    VelaLookupDataSet &cuentas = timbrado->cdsCuentasQuorix();
    ASSERT_FALSE(cuentas.isActive());
    const QString valida = QString::fromUtf16(kPasswordCuentaSinCifrar);
    // Each refused row departs from the good one in a single field, so its message can come from
    // that check alone. mensaje chooses the branch: with nullptr the row must be saved and foco is
    // unused.
    const struct
    {
        const char *caso;
        const char *codigo;
        QString password;
        const char *id;
        const char *mensaje; // nullptr: saved
        const char *foco;
    } casos[] = {
        {"no code", "", valida, "7", "Código no puede quedar vacío", "CT_CODIGO"},
        {"no password", "NUEVA", QString(), "7", "Contraseña no puede quedar vacía", "CT_PASSWRD"},
        // This check names no field: the focus stays on the password, typed last.
        {"a password that is no account's", "NUEVA", QStringLiteral("abc"), "7", "Contraseña es inválida",
         "CT_PASSWRD"},
        {"no account number", "NUEVA", valida, "0", "Cuenta ID debe ser un número mayor a 0",
         "VelaDBNumero1"},
        {"a good row", "NUEVA", valida, "7", nullptr, nullptr},
    };
    cuentas.conectar();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ModalScript script;
        std::vector<ShownDialog> vistos;
        script.answer([&](QDialog &form) {
            auto &d = dynamic_cast<EditCuentaTimbrado &>(form);
            // QApplication::focusWidget() is null while no window of the application is active, so
            // the dialog is activated before the focus is examined.
            QApplication::setActiveWindow(&d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Cuenta de Sistema de Timbrado"));
            EXPECT_EQ(d.password()->echoMode(), QLineEdit::Password);
            // Types through key events, so the controls react as they do for a user. The old
            // content is deleted first so that it does not mix with the new; an empty texto leaves
            // the field blank.
            const auto escribe = [](QLineEdit *control, const QString &texto) {
                control->setFocus();
                control->selectAll();
                QTest::keyClick(control, Qt::Key_Delete);
                QTest::keyClicks(control, texto);
            };
            escribe(d.codigo(), QString::fromLatin1(c.codigo));
            escribe(d.descripcion(), QStringLiteral("Cuenta nueva"));
            escribe(d.cuentaId(), QString::fromLatin1(c.id));
            escribe(d.password(), c.password);
            DialogScript cajas;
            cajas.answer(mrOk);
            d.ok()->click();
            // Copied out because cajas ends with this lambda, while the messages are compared
            // after agregar() returns. Copying before the ASSERT below also keeps them if it
            // leaves the lambda early.
            vistos = cajas.shown();
            if (c.mensaje != nullptr) {
                EXPECT_TRUE(d.editando());
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
                EXPECT_EQ(d.codigo()->text(), QString::fromLatin1(c.codigo));
                EXPECT_EQ(d.descripcion()->text(), QStringLiteral("Cuenta nueva"));
                EXPECT_EQ(d.password()->text(), c.password);
                testing::capturaSiSePide(&d, QStringLiteral("edit_cuenta_timbrado"));
                d.cancelar()->click();
            }
            d.reject();
        });
        cuentas.agregar();
        if (c.mensaje != nullptr) {
            ASSERT_EQ(vistos.size(), 1U);
            EXPECT_EQ(vistos.front().mensaje, QString::fromUtf8(c.mensaje));
        } else {
            // The streamed message is evaluated only when the expectation fails, that is, when
            // there is a front() to read.
            EXPECT_TRUE(vistos.empty()) << vistos.front().mensaje.toStdString();
        }
    }
    // Reads the accounts again so that the row found is the stored one and not what the editor
    // left in memory.
    cuentas.refrescar();
    ASSERT_TRUE(cuentas.locate(QStringLiteral("CT_CODIGO"), QStringLiteral("NUEVA")));
    EXPECT_EQ(cuentas.field(QStringLiteral("CT_ID")).asInteger(), 7);
    // Every grid and lookup of the accounts shows the password masked.
    const Field &password = cuentas.field(QStringLiteral("CT_PASSWRD"));
    EXPECT_EQ(password.displayText(), QStringLiteral("********"));
    // The mask belongs to the display text alone: the edit text still gives the real password,
    // which is why the editor's own control must hide it through its echo mode.
    EXPECT_EQ(password.editText(), valida);
    VelaGrid grid;
    grid.setDataSet(&cuentas);
    const int col = grid.tableModel()->columnOf(QStringLiteral("CT_PASSWRD"));
    for (int r = 0; r < grid.tableModel()->rowCount(); ++r) {
        EXPECT_FALSE(grid.tableModel()->index(r, col).data().toString().contains(valida));
    }
    grid.setDataSet(nullptr);
}

} // namespace cardo

namespace cardo {

// The stamping searches' rows: terminated employees in red, employees of other companies in grey
// (only where the search knows them), on leave in the normal colour; without the check box only
// this company's active or not terminated employees are listed.
TEST(BuscaEmpleadoTimbrado, rowColoursAndTheFilterOfTheTransferredEmployees)
{
    const QColor rojo(255, 0, 0);
    const QColor gris(128, 128, 128);
    // Red wins over grey: a terminated employee of NORTE is red, an active one grey. Terminated
    // means activo N with status 9 or blank; N with status 3 is on leave and keeps the normal
    // colour, written as nullopt. Grey also needs conTransferidos: the same active NORTE row
    // without it has no colour.
    const struct
    {
        const char *activo;
        const char *status;
        const char *tabla;
        bool conTransferidos;
        std::optional<QColor> color;
    } casos[] = {
        {"S", "", "COLABORA", true, std::nullopt},
        {"N", "9", "COLABORA", true, rojo},
        {"N", "", "COLABORA", true, rojo},
        {"N", "3", "COLABORA", true, std::nullopt},
        {"S", "", "NORTE", true, gris},
        {"N", "9", "NORTE", true, rojo},
        {"S", "", "NORTE", false, std::nullopt},
        {"N", "9", "", false, rojo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.activo) + "/" + c.status + "/" + c.tabla);
        EXPECT_EQ(BuscaEmpleado::colorRenglon(QString::fromLatin1(c.activo), QString::fromLatin1(c.status),
                                              QString::fromLatin1(c.tabla), c.conTransferidos),
                  c.color);
    }
    const QString propios =
        QStringLiteral("( CB_ACTIVO = 'S' and TABLA = 'COLABORA') or ( STATUS <> 9 and TABLA = 'COLABORA')");
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QString(), false, true, true), propios);
    // The added condition goes in parentheses because AND binds tighter than OR; without them a
    // row with STATUS <> 9 would pass whatever its CB_NIVEL1. An empty base filter, as above,
    // needs neither the AND nor the parentheses.
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QStringLiteral("CB_NIVEL1 = 'A'"), false, true, true),
              QStringLiteral("CB_NIVEL1 = 'A' AND (") + propios + QLatin1Char(')'));
    EXPECT_EQ(BuscaEmpleado::filtroResultado(QStringLiteral("CB_NIVEL1 = 'A'"), true, true, true),
              QStringLiteral("CB_NIVEL1 = 'A'"));
}

// The stamping lookup's search over the stand-in: a text that matches no one warns and stays in
// typing mode, cancel leaves the outputs as they were; a match is chosen with "&Aceptar". The
// wizard's list opens the stamping search by name with global 275 and the session's without it.
TEST_F(DialogosTimbradoTest, theStampingSearchesWarnWhenNoOneMatchesAndCancelChoosesNothing)
{
    instalaDialogosTimbrado(*timbrado, {});
    // Takes the surname from the demo data. An empty one would make the contains() check below
    // true for any name, hence the assertion.
    const QString paterno =
        sqlScalar(demo(), QStringLiteral("SELECT CB_APE_PAT FROM EMPLEADO WHERE CB_CODIGO = 1"))
            .toString()
            .toUpper();
    ASSERT_FALSE(paterno.isEmpty());
    VelaLookupDataSet &lookup = timbrado->cdsEmpleadoLookUpTimbrado();
    const struct
    {
        const char *caso;
        QString texto;
        bool escoge;
    } casos[] = {
        {"no one", QStringLiteral("ZZQXW"), false},
        {"a match", paterno, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QString llave = QStringLiteral("antes");
        QString nombre = QStringLiteral("antes");
        // Starts as the opposite of the expected result, so a search that never sets it fails the
        // test.
        bool ok = !c.escoge;
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &d = dynamic_cast<BuscaEmpleado &>(form);
            EXPECT_EQ(d.objectName(), QStringLiteral("BuscaEmpleado_DevExTimbrado"));
            EXPECT_EQ(d.mostrarBajas()->text(), QStringLiteral("Mostrar Ba&jas y Transferidos:"));
            EXPECT_FALSE(d.busquedaAvanzada()->isVisible());
            ASSERT_NE(d.aceptar(), nullptr);
            EXPECT_FALSE(d.aceptar()->isEnabled());
            // Puts +# after the third letter: ZZQXW is typed as ZZQ+#XW and must read ZZQXW.
            QTest::keyClicks(d.buscarEdit(), c.texto.left(3) + QStringLiteral("+#") + c.texto.mid(3));
            EXPECT_EQ(d.buscarEdit()->text(), c.texto) << "every character cleaned, '+' too";
            DialogScript cajas;
            if (!c.escoge) {
                cajas.answer(mrOk);
            }
            d.buscarBtn()->click();
            if (!c.escoge) {
                ASSERT_EQ(cajas.shown().size(), 1U);
                EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Búsqueda de Empleados"));
                EXPECT_EQ(cajas.shown()[0].mensaje,
                          QString::fromUtf8("¡ No Hay Empleados Con Estos Datos !"));
                EXPECT_TRUE(d.capturando());
                EXPECT_FALSE(d.aceptar()->isEnabled());
                QTest::keyClick(&d, Qt::Key_Escape);
                return;
            }
            EXPECT_TRUE(cajas.shown().empty());
            EXPECT_FALSE(d.capturando());
            EXPECT_TRUE(d.aceptar()->isEnabled());
            testing::capturaSiSePide(&d, QStringLiteral("busca_empleado_timbrado"));
            d.aceptar()->click();
        });
        // Calls the lookup's search hook directly, with no extra filter. ok, llave and nombre are
        // its outputs, and their preset values show whether it touched them.
        lookup.onLookupSearch(lookup, ok, QString(), llave, nombre);
        EXPECT_EQ(ok, c.escoge);
        if (c.escoge) {
            EXPECT_FALSE(llave.isEmpty());
            EXPECT_TRUE(nombre.toUpper().contains(paterno)) << nombre.toStdString();
        } else {
            EXPECT_EQ(llave, QStringLiteral("antes"));
            EXPECT_EQ(nombre, QStringLiteral("antes"));
        }
        EXPECT_FALSE(lookup.isFiltered()) << "the lookup is left unfiltered";
    }

    for (const bool transferidos : {true, false}) {
        SCOPED_TRACE(transferidos);
        // Captures the flag by value, since the context keeps the function beyond this turn of the
        // loop. It answers false for any other global.
        timbrado->contexto().globalBooleano = [transferidos](int global) {
            return global == kGlobalConsiderarTransferidos && transferidos;
        };
        QString numero = QStringLiteral("antes");
        QString nombre;
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &d = dynamic_cast<BuscaEmpleado &>(form);
            EXPECT_EQ(d.objectName(), transferidos ? QStringLiteral("BuscaEmpleado_DevExTimbradoAvanzada")
                                                   : QStringLiteral("BuscaEmpleado_DevExAvanzada"));
            EXPECT_EQ(d.mostrarBajas()->text(), transferidos
                                                    ? QStringLiteral("Mostrar Ba&jas y Transferidos:")
                                                    : QStringLiteral("Mostrar ba&jas:"));
            // A leading + asks for a search by name: it stays visible in the control, yet
            // apellidoPaterno must hold the surname without it.
            QTest::keyClicks(d.buscarEdit(), QStringLiteral("+") + paterno);
            EXPECT_EQ(d.buscarEdit()->text(), QStringLiteral("+") + paterno) << "the name form keeps its '+'";
            d.buscarBtn()->click();
            EXPECT_TRUE(d.partesBuscadas().porNombre);
            EXPECT_EQ(d.partesBuscadas().apellidoPaterno, paterno);
            EXPECT_FALSE(d.capturando()) << "the name search found the employee";
            if (transferidos) {
                testing::capturaSiSePide(&d, QStringLiteral("busca_empleado_timbrado_avanzada"));
            }
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // Escape was pressed although the search had found the employee, so the result is false
        // and numero keeps its value.
        EXPECT_FALSE(buscaEmpleadoListaTimbrado(*timbrado, sesion, QString(), numero, nombre));
        EXPECT_EQ(numero, QStringLiteral("antes"));
    }
}

} // namespace cardo
