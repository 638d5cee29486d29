/*
 * Gives shell tests a working table screen whose rows are read from and saved to table 7 through
 * the server API. The constructor fills one shared data module and registers the screen under a
 * form name; the destructor undoes both. The remaining methods act on whichever form is in the
 * current tab, reading its rows or title or driving its edit dialog.
 */
#include "shell/tests/shell_pantalla_prueba.h"

#include "foundation/widgets/dialog_script.h"
#include "server_api/tablas/api_cliente_tablas.h"
#include "shell/cardo_shell.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/core/skin.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/base_grid_lectura.h"
#include "ui/forms/tab_form.h"
#include "ui/data/tests/ui_data_test_support.h"
#include "ui/forms/tests/ui_forms_test_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

namespace {

// Returned by reference so that the constructor can fill the pointer and the destructor empty it.
// There is one per process, so a second ShellPantallaPrueba alive at once would replace the first
// one's module.
std::unique_ptr<FormsDmPrueba> &shellPruebaDm()
{
    static std::unique_ptr<FormsDmPrueba> dm;
    return dm;
}

// Null when there is no current page or it is not a TabForm, which callers must check.
BaseConsulta *shellPruebaActiva(QTabWidget &paginas)
{
    auto *tab = qobject_cast<TabForm *>(paginas.currentWidget());
    return tab ? tab->forma() : nullptr;
}

} // namespace

ShellPantallaPrueba::ShellPantallaPrueba(std::function<OleVariant()> empresa)
{
    shellPruebaDm() = std::make_unique<FormsDmPrueba>();
    // Both callbacks keep a copy of empresa and call it on each read or save, so they use the
    // company open at that moment.
    shellPruebaDm()->adquiere = [empresa](VelaClientDataSet &ds) {
        ds.setData(APIClienteTablas::getSingleton().getTabla(empresa(), 7).toByteArray());
        ds.setUniqueKeyFields(QString());
    };
    shellPruebaDm()->graba = [empresa](const OleVariant &delta) {
        int errores = 0;
        return APIClienteTablas::getSingleton().grabaTabla(empresa(), 7, delta, errores);
    };
    CardoShell::registraForma(QStringLiteral("TOEstadoCivil"),
                              [](QWidget *owner) { return new FormsPantallaTabla(owner); });
}

ShellPantallaPrueba::~ShellPantallaPrueba()
{
    CardoShell::olvidaFormas();
    shellPruebaDm().reset();
}

QString ShellPantallaPrueba::filasActiva(QTabWidget &paginas)
{
    auto *forma = qobject_cast<BaseGridLectura *>(shellPruebaActiva(paginas));
    return forma && forma->grid() && forma->grid()->model() ? formsFilas(*forma->grid()->model()) : QString();
}

QString ShellPantallaPrueba::tituloActiva(QTabWidget &paginas)
{
    BaseConsulta *forma = shellPruebaActiva(paginas);
    return forma ? forma->windowTitle() : QString();
}

// Types a code that the save is expected to refuse and returns the last message shown, or an empty
// string if there is no active form or no message. The dialog must still be editing after OK, so a
// code that is accepted fails the test.
QString ShellPantallaPrueba::modificaCodigo(QTabWidget &paginas, const QString &codigo)
{
    BaseConsulta *forma = shellPruebaActiva(paginas);
    if (!forma) {
        return QString();
    }
    QString mensaje;
    DialogScript boxes;
    // Both scripts are loaded before doEdit, which runs the dialog; the lambda can use these
    // locals by reference because it runs inside that call.
    boxes.answer(mrOk);
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto *d = qobject_cast<FormsEditaTabla *>(&form);
        ASSERT_NE(d, nullptr);
        testing::reescribeTexto(d->codigo(), codigo);
        d->ok()->click();
        if (!boxes.shown().empty()) {
            mensaje = boxes.shown().back().mensaje;
        }
        EXPECT_TRUE(d->editando());
        testing::capturaSiSePide(d, QStringLiteral("shell_edicion_rechazo"));
        // The first press drops the change, the next one closes.
        d->cancelar()->click();
        if (d->isVisible()) {
            d->cancelar()->click();
        }
        EXPECT_FALSE(d->isVisible());
    });
    forma->doEdit();
    return mensaje;
}

} // namespace cardo
