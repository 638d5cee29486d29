#pragma once

#include "process/dm_procesos.h"
#include "process/process_info.h"
#include "process/widgets/cx_base_wizard.h"
#include "process/widgets/wizard_feedback.h"
#include "shell/acciones_shell.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class QWidget;

namespace cardo {

class DialogScript;
class VelaKeyLookup;

// Runs the event loop until the condition holds or the milliseconds pass; whether it holds. Waits
// a fraction of a millisecond between turns, so that what it waits for is seen as soon as it
// happens.
bool esperaQue(const std::function<bool()> &condicion, int milisegundos);

// Logs in through the window's login dialog, as the user types it; whether the login went through.
bool entraPorDialogo(CardoShell &shell, const QString &usuario, const QString &clave);
// The demo's administrator logged in with that password through the login dialog, the window shown
// at a desktop's size and the demo company opened, as a start of the program does.
void entraAdministrador(DataModules &dm, CardoShell &shell, const QString &clave);

// Moves a wizard on to its summary page.
void alResumen(CxBaseWizard &w);

// Triggers the ribbon's action of the window; its wizard goes to `conduce` (which presses
// Aplicar), further windows (a verification grid) to `otros`, and the result window of the run is
// closed with OK (or with "&Ver Bitácora", the run's log viewer then going to `bitacora`). Waits
// for the run to end; answers its folio.
template <class Wizard>
int correProceso(DataModules &dm, CardoShell &shell, const char *accion,
                 const std::function<void(Wizard &)> &conduce, std::vector<ModalScript::Action> otros = {},
                 ModalScript::Action bitacora = {})
{
    const int antes = dm.procesos().listaProcesos().count();
    ModalScript forms;
    bool visto = false;
    forms.answer([&](QDialog &d) {
        auto *w = qobject_cast<Wizard *>(&d);
        EXPECT_NE(w, nullptr) << d.objectName().toStdString();
        if (w != nullptr) {
            visto = true;
            conduce(*w);
            testing::capturaSiSePide(w, QStringLiteral("shell_road_%1").arg(QLatin1String(accion)));
        }
        d.close();
    });
    for (ModalScript::Action &otro : otros) {
        forms.answer(std::move(otro));
    }
    const bool verBitacora = bool(bitacora);
    forms.answer([verBitacora](QDialog &d) {
        auto *resultado = qobject_cast<WizardFeedback *>(&d);
        EXPECT_NE(resultado, nullptr) << d.objectName().toStdString();
        if (resultado != nullptr) {
            (verBitacora ? resultado->cancelar() : resultado->ok())->click();
        }
        d.close();
    });
    if (verBitacora) {
        forms.answer(std::move(bitacora));
    }
    QAction *a = shell.acciones().accion(QString::fromLatin1(accion));
    EXPECT_NE(a, nullptr);
    if (a == nullptr) {
        return 0;
    }
    EXPECT_TRUE(a->isEnabled()) << accion;
    a->trigger();
    EXPECT_TRUE(visto) << accion;
    EXPECT_TRUE(esperaQue(
        [&] { return forms.pendingAnswers() == 0 && dm.procesos().procesosPendientes() == 0; }, 60'000))
        << accion;
    EXPECT_EQ(dm.procesos().listaProcesos().count(), antes + 1) << accion;
    if (dm.procesos().listaProcesos().count() <= antes) {
        return 0;
    }
    const ProcessInfo info = dm.procesos().listaProcesos().copia(antes);
    EXPECT_EQ(info.status(), ProcessStatus::epsOK) << accion << " " << info.error().toStdString();
    return info.folio();
}

// The titles of the grid's shown columns and the texts of its first rows (soloTextos: only the
// cells of text fields, which a spreadsheet keeps as the grid shows them).
QStringList textosGrid(const QTableView &grid, int renglones, bool soloTextos = false);
// The spreadsheet file holds the grid's titles and the texts of its first rows.
void esperaGridEnXlsx(const QTableView &grid, const QString &archivo);

// The road of a payroll clerk through the main window, on the demo company opened by its
// administrator, against the stand-in server. Each step drives the window as the user does (the
// ribbon's buttons, the shortcuts, the magnifiers of the searches) and checks, with GoogleTest's
// assertions, what the window shows and what the server stored. The road's test walks it once; the
// road's benchmark times each step against the server calls it makes.
class CaminoOficinista final
{
public:
    // The window and its data modules (not owned), the demo company's database as the server
    // keeps it, and the folder where the road writes its files.
    CaminoOficinista(DataModules &dm, CardoShell &shell, std::function<QSqlDatabase()> empresa,
                     QString salidas);
    // Called with true before and false after each of the steps' own reads of what the server
    // stored (and of the employee the search looks for, of the period typed and of the spreadsheet
    // written): they are the road's checks, not the program's work, and a benchmark that times the
    // steps leaves them out.
    void setPausa(std::function<void(bool pausa)> pausa) { m_pausa = std::move(pausa); }

    // Ctrl+F: the employee search finds an active employee by a part of his first name, and the
    // one chosen becomes the active employee; encontrado receives his number.
    void buscaEmpleado(int &encontrado);
    // "Alta" of the ribbon: the launcher's position, and the hire form's shift and
    // classification, each chosen through its magnifier's search; the names typed with their
    // accents. The new employee, stored as typed, is the active one; numero receives his number.
    void alta(int &numero);
    // "Cambio de Salario" of the ribbon on the active employee (numero): the salary change
    // dialog, a week after the hire, with a raise; the server keeps the CAMBIO row of the kardex
    // with its salary.
    void cambioSalario(int numero);
    // "Kardex" of the employee, "&Agregar" on the salary change row: a new movement of the row's
    // type, in the salary change dialog.
    void agregaDesdeKardex();
    // The header's period box: the first open period of the active payroll type and year, typed
    // as the user does.
    void eligePeriodo();
    // "Excepción de &Monto" of the ribbon: an amount of a concept for the employee in the active
    // period's capture grid, stored by the server.
    void excepcionMonto(int empleado);
    // "Excepción de &Día/Hora" of the ribbon: two extra hours on a day of the active period's
    // attendance, stored by the server.
    void excepcionDiaHora(int empleado);
    // "&Calcular Nómina" of the ribbon: the calculation wizard run on the active period, which
    // the server then keeps as calculated.
    void calculaPeriodo();
    // "Totales de Nómina" after the calculation: every payroll of the period is the hand table's
    // (buscado: the employee searched for, nuevo: the one hired), the screen shows the table's sums,
    // and its print to a PDF file shows them too.
    void totalesDelPeriodo(int buscado, int nuevo);
    // "Imprimir" of the payroll amounts of the employee just calculated: the preview's
    // "Imprimir" goes through the print dialog to a PDF file whose text holds the grid's titles
    // and rows. leeImpreso false leaves out reading that text back (a check, not the program's
    // work): the file is only required to be there, not empty.
    void imprimeMontos(int empleado, bool leeImpreso = true);
    // "Imprimir Recibos" of the ribbon: the chooser's letter receipt printed from its editor to the
    // port LPT1, which this machine does not map: the question is answered with a PDF file, kept
    // as the port's setting. Each employee's receipt holds his concepts, totals and net as the
    // payroll amounts keep them.
    void imprimeRecibos();
    // "Imprimir Listado" of the ribbon: the payroll listing's preview printed to a PDF file, under
    // the company, the listing's title and the active period with its dates, every page numbered,
    // and no employee's header: it lists every payroll of the period.
    void imprimeListado();
    // "Exportar" of the kardex of the employee to the spreadsheet file the user chooses; the file
    // holds the grid's titles and texts.
    void exportaKardex(int empleado);
    // "Agregar" of the time card screen for the employee on the attendance day: a new card, two
    // punches typed each on its own row, both kept by the server.
    void dosChecadas(int empleado);
    // "&Exportar" of SUA on the active registration and month, then on the next month chosen in the
    // list, the wizard first opened before the registrations were read: the registration shown, the
    // proposed names of the month chosen, the files written where the clerk put them, the run's
    // count of employees that of the file's lines, and the hire's line (nuevo) with the date and
    // integrated salary of his hire; "Ver Bitácora" at the run's end shows its messages.
    void exportaSua(int nuevo);

    static constexpr const char *kRfcTecleado = "PENJ850101AB1";
    static constexpr const char *kNssTecleado = "12345678903";
    static constexpr int kPantallaKardex = 14;
    static constexpr int kPantallaTarjeta = 30;
    static constexpr int kPantallaPrenomina = 31;
    static constexpr int kPantallaMontos = 38;
    static constexpr int kPantallaTotales = 36;

private:
    // A check of the step while it lives (see setPausa).
    class Comprobacion final
    {
    public:
        explicit Comprobacion(const CaminoOficinista &c)
            : m_c(c)
        {
            if (m_c.m_pausa) {
                m_c.m_pausa(true);
            }
        }
        ~Comprobacion()
        {
            if (m_c.m_pausa) {
                m_c.m_pausa(false);
            }
        }
        Comprobacion(const Comprobacion &) = delete;
        Comprobacion &operator=(const Comprobacion &) = delete;

    private:
        const CaminoOficinista &m_c;
    };

    QSqlDatabase demo() const { return m_empresa(); }
    void pulsaRibbon(const char *accion);
    void pulsaRibbonSinCajas(const char *accion);
    static QString eligeConLupa(ModalScript &forms, VelaKeyLookup &lookup);
    static QString mensajes(const DialogScript &cajas);
    QString delEmpleado(const char *campo, int numero) const;
    QTableView *gridDePantalla(int numero);

    DataModules &m_dm;
    CardoShell &m_shell;
    std::function<QSqlDatabase()> m_empresa;
    QString m_salidas;
    std::function<void(bool)> m_pausa;
};

} // namespace cardo
