/*
 * Holds the table of wizards for processes on groups of employees, and joins it with the tables of
 * the other families into one list that is searched by process number. A definition is data:
 * controls by name, the parameters and summary lines read from them, the checks that stop the user
 * and the columns of the selection grid. Where data is not enough, alCrear adds widgets and
 * connections, and alMostrar loads what depends on catalogues or defaults. Plain strings tie these
 * parts together, so renaming a control means changing its uses in the definition and in the
 * functions above it.
 */
#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/date_utils.h"
#include "foundation/reglas_periodo.h"
#include "foundation/field.h"
#include "foundation/client_data_set.h"
#include "recursos/widgets/emp_eventos_grid_select.h"
#include "recursos/widgets/wizard_recursos.h"
#include "session/dm_cliente.h"
#include "foundation/vela_lookup_data_set.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/search/construye_formula.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace cardo {

namespace {

using T = TipoControlWizard;
using P = TipoParametroWizard;
using F = FormatoDescripcion;
using C = FormatoColumna;

// The summary value of a choice: the text when the control holds the value, otherwise the
// other control's value.
ValorWizard wrtTextoOValor(const char *control, int valor, const char *texto, const char *otro)
{
    // The captures are pointers to text, so the arguments have to be literals. With RGIMSS at 0
    // the summary shows the fixed sentence; at 1 it shows what dIMSS holds. The other control is
    // read when the summary is made, not when the definition is built.
    return [control, valor, texto, otro](const WizardRecursos &w) {
        return w.entero(control) == valor ? OleVariant(QString::fromUtf8(texto)) : w.valor(otro);
    };
}

// Makes the condition that a control holds one given value. The summaries use it to leave out a
// line that does not apply: with iTipo at 1 the line of the rate appears and the line of the
// amount does not.
CondicionWizard wrtEs(const char *control, int valor)
{
    return [control, valor](const WizardRecursos &w) { return w.entero(control) == valor; };
}

// Used as falla, so true means that the key is missing. A key made of blanks counts as missing
// too, since the text is trimmed before the test.
CondicionWizard wrtSinLlave(const char *control)
{
    return [control](const WizardRecursos &w) { return w.texto(control).trimmed().isEmpty(); };
}

// Meant for a filter made of a check and its value: it fails when the check is ticked and the
// value is blank.
CondicionWizard wrtMarcadoSinTexto(const char *check, const char *control)
{
    return [check, control](const WizardRecursos &w) {
        // With the check off the result is false whatever the text holds, so an empty filter that
        // is not in use does not stop the user.
        return w.booleano(check) && w.texto(control).trimmed().isEmpty();
    };
}

// The two-month period (1..6) of a month.
int wrtBimestre(int mes)
{
    // Integer division pairs the months: 1 gives 2 / 2 = 1, 5 gives 6 / 2 = 3, 6 gives 7 / 2 = 3
    // and 12 gives 13 / 2 = 6. The argument has to be a real month; 0 would give 0, which is no
    // period.
    return (mes + 1) / 2;
}

// The kardex codes of the movement types that the kardex cancellation offers, by item.
const char *const kWrtMovimientos[] = {"ALTA",   "BAJA", "CAMBIO", "TURNO", "PUESTO",
                                       "RENOVA", "AREA", "PRESTA", "PLAZA"};
// Index of the tenth option of sMovimiento, one past the nine codes above. The options in the
// definition, the array and this number depend on one order, so an option added in the middle
// affects the three of them.
constexpr int kWrtRegistroGeneral = 9;

// Turns the chosen option into the code that is sent as Movimiento. Options 0 to 8 read the array,
// 9 takes the key from RegGenerales, and other values give an empty text.
QString wrtCodigoMovimiento(const WizardRecursos &w)
{
    const int item = w.entero("sMovimiento");
    // Tested first, because 9 lies outside the array and would otherwise end as an empty code.
    if (item == kWrtRegistroGeneral) {
        return w.texto("RegGenerales").trimmed();
    }
    // std::size gives 9 as an unsigned number. The cast keeps the comparison between signed
    // values, and the test for 0 or more rejects the -1 of a list without a choice before the
    // array is read.
    return item >= 0 && item < int(std::size(kWrtMovimientos)) ? QString::fromLatin1(kWrtMovimientos[item])
                                                               : QString();
}

// The variable-earnings wizard: the year one month back and the two-month period of the active
// IMSS month, the label of the period and the formula builder beside the memo.
void wrtCreaPromVar(WizardRecursos &w)
{
    // Runs as alCrear, once the controls exist, and relies on iYear, iMonth and sFormula having
    // these names and types. The values are filled first, then the label is added and connected,
    // and the formula button comes last.
    const DmCliente *cliente = w.contexto().cliente;
    // Day number 0 stands for a date that has not been set; the year and the period then stay as
    // the definition left them.
    if (cliente != nullptr && cliente->fechaDefault().days() != 0) {
        // Going one month back changes the year in January: 15 January 2024 becomes 15 December
        // 2023, so the year offered is 2023. In the other months the year stays the same.
        const QDate antes = cliente->fechaDefault().toQDate().addMonths(-1);
        w.control<QSpinBox>("iYear")->setValue(antes.year());
        // The period comes from the IMSS month and not from the date above, so the two can point
        // to different months. An IMSS month of 0 leaves the combo at its initial value.
        if (cliente->imssMes() > 0) {
            // The combo is defined with an offset of 1, so its values are the periods themselves:
            // month 5 selects 3.
            w.control<VelaKeyCombo>("iMonth")->setValor(wrtBimestre(cliente->imssMes()));
        }
    }
    // The label gets the same parent as the combo, so Qt destroys it together with the page.
    auto *etiqueta = new QLabel(w.control("iMonth")->parentWidget());
    etiqueta->setObjectName(QStringLiteral("lbBimestre"));
    // The cast gives null when the page has some other kind of layout; the label then exists
    // without a row of its own.
    if (auto *forma = qobject_cast<QFormLayout *>(w.control("iMonth")->parentWidget()->layout())) {
        // A combo found in row 1 puts the label in row 2, right below it. If it is not found the
        // row stays at -1 and the label goes to row 0, the top of the form.
        int renglon = -1;
        QFormLayout::ItemRole rol;
        forma->getWidgetPosition(w.control("iMonth"), &renglon, &rol);
        forma->insertRow(renglon + 1, QString(), etiqueta);
    }
    // Holds the wizard by reference. The connections below use the label as their context object,
    // so they end when the label is destroyed with the page and the reference is not used after
    // that.
    const auto refresca = [&w, etiqueta] {
        // The label is empty up to 2001 and appears from 2002 on; period 3 then reads Bimestre #
        // 3.
        etiqueta->setText(w.entero("iYear") > 2001 ? QStringLiteral("Bimestre # %1").arg(w.entero("iMonth"))
                                                   : QString());
    };
    QObject::connect(w.control<QSpinBox>("iYear"), &QSpinBox::valueChanged, etiqueta, refresca);
    QObject::connect(w.control<VelaKeyCombo>("iMonth"), &VelaKeyCombo::cambio, etiqueta, refresca);
    // The values were set before the connections were made, so the first text needs a direct call.
    refresca();
    auto *memo = w.control<QPlainTextEdit>("sFormula");
    auto *boton = new QPushButton(QStringLiteral("..."), memo->parentWidget());
    boton->setObjectName(QStringLiteral("FormulaBuild"));
    boton->setToolTip(QString::fromUtf8("Constructor de Fórmulas"));
    // In a dialog an auto-default button can answer the Enter key. With this off, pressing Enter
    // elsewhere does not open the formula builder.
    boton->setAutoDefault(false);
    boton->setFixedWidth(28);
    // Same placing as for the label: the row right below the memo, or the top of the form if the
    // memo is not found in the layout.
    if (auto *forma = qobject_cast<QFormLayout *>(memo->parentWidget()->layout())) {
        int renglon = -1;
        QFormLayout::ItemRole rol;
        forma->getWidgetPosition(memo, &renglon, &rol);
        forma->insertRow(renglon + 1, QString(), boton);
    }
    // The builder gets the present text and the cursor position, and the text that comes back
    // replaces the whole content without a further test. setPlainText also clears the undo
    // history, so the former formula cannot be brought back with undo.
    QObject::connect(boton, &QPushButton::clicked, memo, [memo] {
        memo->setPlainText(construyeFormula(50, memo->toPlainText(), memo->textCursor().position(),
                                            TipoEvaluador::evNomina));
    });
}

// Global leaves: setting 305 counts them in working days.
constexpr int kWrtPermisoDiasHabiles = 305;
// The vacations right and its bit for paying them in a posted payroll.
constexpr int kWrtDerechoVacaciones = 18;
constexpr int kWrtBitNominaAfectada = 32;

// The two day counts live in different controls, and the setting decides which one the user sees.
// The parameter Dias and the summary line of the same name both come through here, so what is
// shown is what is sent.
int wrtDiasPermiso(const WizardRecursos &w)
{
    return w.globalBooleano(kWrtPermisoDiasHabiles) ? w.entero("DiasHab") : w.entero("Dias");
}

// The return date travels only with working days and the return date chosen.
bool wrtFechaRegresoAplica(const WizardRecursos &w)
{
    // Three entries depend on this answer: the FechaFin parameter, the EnviaFechaRegreso flag and
    // the summary line Fin. Sharing it keeps them in agreement. With the setting off, rbModo is
    // hidden and its value must not count, hence the setting is part of the test.
    return w.globalBooleano(kWrtPermisoDiasHabiles) && w.entero("rbModo") == 1;
}

// The leave types of the chosen class: incidences of kind 4 whose class is any (-1) or the chosen
// one. A chosen type of another class is cleared.
void wrtFiltraTiposPermiso(WizardRecursos &w)
{
    // Called from the change signal of Clase and again when the wizard is shown, so it has to cope
    // with an empty key and with a catalogue that is not open.
    auto *tipo = w.control<VelaKeyLookup>("TipoPermiso");
    const int clase = w.entero("Clase");
    // For class 2 the filter reads TB_INCIDEN = 4 AND ( TB_PERMISO = -1 OR TB_PERMISO = 2 ). It
    // limits what is offered; the rest of the function looks at the key that was chosen before.
    tipo->setFiltro(QStringLiteral("TB_INCIDEN = %1 AND ( TB_PERMISO = %2 OR TB_PERMISO = %3 )")
                        .arg(4)
                        .arg(-1)
                        .arg(clase));
    const QString llave = tipo->llave().trimmed();
    // The lookup function may be unset and may also answer with null; both cases end in the test
    // below.
    VelaLookupDataSet *ds =
        w.contexto().lookup ? w.contexto().lookup(QStringLiteral("cdsIncidencias")) : nullptr;
    // There is nothing to compare without a key or without an open catalogue to read its class
    // from. A key that is present is kept in that case.
    if (llave.isEmpty() || ds == nullptr || !ds->isActive()) {
        return;
    }
    // A successful locate leaves the catalogue on the record of the key, and the class is read
    // from that current record. A key that is not found is not cleared.
    if (ds->locate(ds->lookupKeyField(), OleVariant(llave))) {
        const Field *permiso = ds->findField(QStringLiteral("TB_PERMISO"));
        // Without the field the class counts as -1, the value that fits every choice, so the key
        // stays.
        const int suClase = permiso != nullptr ? permiso->asInteger() : -1;
        // A type of class 2 is cleared when the chosen class is 3. It is kept when the chosen
        // class is 2, or when its own class is -1.
        if (suClase != -1 && suClase != clase) {
            tipo->setLlaveDescripcion(QString(), QString());
        }
    }
}

// Links the start, the days, the return date and the class of the leave. The controls for both
// ways of counting are fetched and used without a null test, so they have to exist even while
// setting 305 hides one group. FechaFin is a read-only text worked out here, whereas FechaReg is a
// date that the user picks.
void wrtCreaPermisoGlobal(WizardRecursos &w)
{
    auto *inicio = w.control<VelaFecha>("FechaIni");
    auto *dias = w.control<QSpinBox>("Dias");
    auto *regresa = w.control<QLineEdit>("FechaFin");
    auto *fechaReg = w.control<VelaFecha>("FechaReg");
    regresa->setReadOnly(true);
    // The return is the start plus the days, which makes it the first day back and not the last
    // day of leave: 10 March with 5 days shows 15 March.
    const auto muestraRegreso = [inicio, dias, regresa] {
        const DateTime fin(inicio->value().days() + dias->value());
        // A start with day number 0 is a date that has not been set; the text is then left empty
        // instead of showing a day counted from zero.
        regresa->setText(inicio->value().days() == 0 ? QString()
                                                     : formatDateTime(QStringLiteral("dd/mmm/yy"), fin));
    };
    // A return date not after the start becomes the next day.
    const auto corrigeRegreso = [&w, inicio, fechaReg] {
        // Applies while the return date is the chosen way; with days chosen the date is not sent
        // and is left alone. A start on the 10th with a return on the 8th, or on the 10th itself,
        // gives the 11th.
        if (w.entero("rbModo") == 1 && fechaReg->value().days() <= inicio->value().days()) {
            // Setting the date here can raise valueChanged and bring the control back into this
            // function. The second pass finds a date later than the start and does nothing, so the
            // new value has to stay strictly after the start for the chain to end.
            fechaReg->setValue(DateTime(inicio->value().days() + 1));
        }
    };
    // The text depends on the start and on the days, so both signals refresh it.
    QObject::connect(inicio, &VelaFecha::valueChanged, regresa, muestraRegreso);
    QObject::connect(dias, &QSpinBox::valueChanged, regresa, muestraRegreso);
    // Moving the start forward can overtake the return date, just as picking an early return can
    // fall behind the start. Both controls are therefore watched with the same correction.
    QObject::connect(inicio, &VelaFecha::valueChanged, fechaReg, corrigeRegreso);
    QObject::connect(fechaReg, &VelaFecha::valueChanged, fechaReg, corrigeRegreso);
    // rbModo_1 is the second button of the group, the one for the return date: the name of the
    // control followed by the index of the option. Renaming the control or changing the order of
    // its options has to be followed here.
    QObject::connect(w.findChild<QAbstractButton *>(QStringLiteral("rbModo_1")), &QAbstractButton::toggled,
                     fechaReg, [inicio, fechaReg](bool on) {
                         if (on) {
                             // Choosing this way sets the return to the day after the start and
                             // replaces a date picked earlier.
                             fechaReg->setValue(DateTime(inicio->value().days() + 1));
                         }
                     });
    // A new class changes the leave types on offer and may clear the one already chosen.
    QObject::connect(w.control<VelaKeyCombo>("Clase"), &VelaKeyCombo::cambio, &w,
                     [&w] { wrtFiltraTiposPermiso(w); });
    // Shows the text for the initial values, which were in the controls before the signals were
    // connected.
    muestraRegreso();
}

// The events wizard: the buttons that check and uncheck every event.
void wrtCreaEventos(WizardRecursos &w)
{
    // Runs as alCrear, while the list is still empty. The buttons go through the items when they
    // are clicked, so it does not matter that wrtLlenaEventos adds them later.
    auto *lista = w.control<QListWidget>("Eventos");
    // A widget of its own holds both buttons, so the form receives them as a single row.
    auto *fila = new QWidget(lista->parentWidget());
    auto *botones = new QHBoxLayout(fila);
    botones->setContentsMargins(0, 0, 0, 0);
    // One turn per button. The number in the tuple is the state to set, 1 for checked and 0 for
    // unchecked; it also picks the caption and is stored in the button.
    for (const auto &[nombre, hint, marca] :
         {std::tuple{"PrendeBtn", "Prende Todos", 1}, std::tuple{"ApagaBtn", "Apaga Todos", 0}}) {
        auto *boton = new QPushButton(marca == 1 ? QStringLiteral("Todos") : QStringLiteral("Ninguno"), fila);
        boton->setObjectName(QLatin1String(nombre));
        boton->setToolTip(QLatin1String(hint));
        boton->setAutoDefault(false);
        // The click handler reads this property back, which lets both buttons share one handler.
        // The property's name has to be the same in the two places.
        boton->setProperty("Tag", marca);
        botones->addWidget(boton);
        // The list is the context object, so the connection is dropped when the list is destroyed
        // and the handler does not touch a dead pointer.
        QObject::connect(boton, &QPushButton::clicked, lista, [lista, boton] {
            const Qt::CheckState estado = boton->property("Tag").toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            // Painting is held back while the states change, so a long list is redrawn once and
            // not item by item. It has to be switched on again after the loop, or the list would
            // stop showing changes.
            lista->setUpdatesEnabled(false);
            for (int i = 0; i < lista->count(); ++i) {
                lista->item(i)->setCheckState(estado);
            }
            lista->setUpdatesEnabled(true);
        });
    }
    // The stretch takes the remaining width and keeps the two buttons together at the start of the
    // row.
    botones->addStretch(1);
    if (auto *forma = qobject_cast<QFormLayout *>(lista->parentWidget()->layout())) {
        int renglon = -1;
        QFormLayout::ItemRole rol;
        // The row stays at -1 if the list is not found, and the buttons would then go to the top
        // of the form instead of right below the list.
        forma->getWidgetPosition(lista, &renglon, &rol);
        forma->insertRow(renglon + 1, QString(), fila);
    }
}

// The active events of the catalogue, none checked; without any the wizard says so.
void wrtLlenaEventos(WizardRecursos &w)
{
    // Runs as alMostrar. The items made here are what the check on Eventos and the parameter
    // ListaEventos read afterwards.
    auto *lista = w.control<QListWidget>("Eventos");
    // Starting from an empty list keeps the events from being doubled when the wizard is shown
    // again. Marks set earlier are lost with the old items.
    lista->clear();
    VelaLookupDataSet *eventos =
        w.contexto().lookup ? w.contexto().lookup(QStringLiteral("cdsEventos")) : nullptr;
    if (eventos != nullptr && eventos->isActive()) {
        // Keeps the controls linked to the catalogue still while the loop walks through it. The
        // guard ends with this block, before the message about an empty list can appear.
        const ClientDataSet::ControlsDisabled quietos(*eventos);
        const Field *activo = eventos->findField(QStringLiteral("EV_ACTIVO"));
        const Field *codigo = eventos->findField(QStringLiteral("EV_CODIGO"));
        const Field *descripcion = eventos->findField(QStringLiteral("EV_DESCRIP"));
        // Without a code field there is nothing to offer, so the loop ends at once and the list
        // stays empty.
        for (eventos->first(); codigo != nullptr && !eventos->eof(); eventos->next()) {
            // Without the EV_ACTIVO field an event is taken as active. With it, the value has to
            // be exactly S.
            if (activo == nullptr || activo->asString() == QLatin1String("S")) {
                // The text is the code and the description joined by an equals sign, such as
                // E1=Alta; without a description field nothing follows the sign. Passing the list
                // as parent adds the item to it and gives it the ownership.
                auto *item =
                    new QListWidgetItem(codigo->asString() + u'=' +
                                            (descripcion != nullptr ? descripcion->asString() : QString()),
                                        lista);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // A list item shows its box once it has a check state, so this call is needed even
                // though unchecked looks like the default.
                item->setCheckState(Qt::Unchecked);
            }
        }
    }
    // Three situations end here with the same message: no event is active, the catalogue is
    // missing or closed, or it has no code field.
    if (lista->count() == 0) {
        w.errorEnControl(QString::fromUtf8("¡ No Hay Eventos Activos en el Catálogo de Eventos !"),
                         w.salir());
    }
}

// Global vacations: the payroll of the active period, the months as years and months.
// The periods of the year and type of a payroll group under its number's lookup; a failed read
// is told and leaves the lookup without periods.
void wrtPeriodosNomina(WizardRecursos &w, const VelaKeyCombo *tipo, const QSpinBox *year,
                       VelaKeyLookup *numero)
{
    // Without a source of periods the lookup is left as it was, and nothing is told to the user.
    if (!w.contexto().periodos) {
        return;
    }
    // Starts as null so that a failed read hands null to the lookup below. Otherwise the periods
    // of the former year or type would stay under the new one.
    VelaLookupDataSet *periodos = nullptr;
    try {
        periodos = w.contexto().periodos(year->value(), tipo->valor());
    } catch (const Error &error) {
        // The error is told here and goes no further. This function also runs from the change
        // signals of the year and the type, and an exception must not leave a Qt slot.
        w.errorEnControl(error.message(), nullptr);
    }
    numero->setLookupDataset(periodos);
    // The number's description from the periods now under it.
    const QString llave = numero->llave();
    // The order matters: the key is saved, the memory is reset and the same key is set again. The
    // number itself therefore survives a change of year or type, and what changes is where its
    // description comes from.
    numero->resetMemory();
    numero->setLlave(llave);
}

void wrtCreaVacaciones(WizardRecursos &w)
{
    // Runs as alCrear and prepares two payroll groups in the same way, one for added vacations and
    // one for settled ones. Their controls are reached through lists of names, so a renamed
    // control has to change in the loops here and in wrtMuestraVacaciones.
    auto *meses = w.control<VelaNumero>("VencimientoMonths");
    auto *texto = w.control<QLineEdit>("lblAniosMeses");
    // A text control made to look like a label: it cannot be edited and has no frame, and its
    // content comes from the months.
    texto->setReadOnly(true);
    texto->setFrame(false);
    const auto refresca = [meses, texto] {
        // The value is cut to a whole number, then divided: 30 months give 2 years and 6 months,
        // and 12 give 1 year and 0 months.
        const int m = int(meses->value());
        texto->setText(QString::fromUtf8("%1 año(s) %2 mes(es)").arg(m / 12).arg(m % 12));
    };
    QObject::connect(meses, &VelaNumero::valueChanged, texto, [meses, refresca] {
        // 1 to 108 months.
        const double v = meses->value();
        // A value of 120 becomes 108, and 0.5 or -3 becomes 1. Exactly 0 is let through, and
        // wrtMuestraVacaciones turns it into 12 when the wizard is shown. Setting the control
        // inside its own signal does not go on for ever, because the new value lies within the
        // range.
        if (v > 108) {
            meses->setValue(108);
        } else if (v < 1 && v != 0) {
            meses->setValue(1);
        }
        // Reads the control again instead of using v, so the text shows the corrected number.
        refresca();
    });
    refresca();
    // Without a client the type, the year and the number stay as the definition left them.
    if (const DmCliente *cliente = w.contexto().cliente) {
        for (const char *tipo : {"TipoNomina", "TipoSaldadas"}) {
            w.control<VelaKeyCombo>(tipo)->setValor(cliente->periodoTipo());
        }
        // The active period's number, unless that period is posted (status 5 or more) and the user
        // may not pay vacations in a posted payroll (right 18, bit 32): then none.
        const bool numeroActivo =
            cliente->derechos().tieneDerecho(kWrtDerechoVacaciones, kWrtBitNominaAfectada) ||
            int(cliente->getDatosPeriodoActivo().status) < int(StatusPeriodo::spAfectadaParcial);
        // Both groups start from the same year, the session's default one.
        for (const char *year : {"YearNomina", "YearSaldadas"}) {
            w.control<QSpinBox>(year)->setValue(cliente->yearDefault());
        }
        // The number goes in as text, because the lookup works with keys. A period number of 0
        // counts as none and leaves the key empty, just as a posted period does for a user without
        // the right.
        for (const char *numero : {"NumeroNomina", "NumeroSaldadas"}) {
            w.control<VelaKeyLookup>(numero)->setLlave(numeroActivo && cliente->periodoNumero() > 0
                                                           ? QString::number(cliente->periodoNumero())
                                                           : QString());
        }
    }
    // Each payroll group's number looks up the periods of its year and type, read again when
    // either changes.
    for (const auto &[tipo, numero, year] : {std::tuple{"TipoNomina", "NumeroNomina", "YearNomina"},
                                             std::tuple{"TipoSaldadas", "NumeroSaldadas", "YearSaldadas"}}) {
        auto *combo = w.control<VelaKeyCombo>(tipo);
        auto *anio = w.control<QSpinBox>(year);
        auto *lookup = w.control<VelaKeyLookup>(numero);
        WizardRecursos *wizard = &w;
        // The pointers are copied into the lambda, because the variables of the loop are gone at
        // the end of the turn while the signals go on.
        const auto recarga = [wizard, combo, anio, lookup] {
            wrtPeriodosNomina(*wizard, combo, anio, lookup);
        };
        // Connected after the defaults are in place, so filling them in does not read the periods.
        // The first reading is left to wrtMuestraVacaciones, and from then on a change of type or
        // year reads them again.
        QObject::connect(combo, &VelaKeyCombo::cambio, lookup, recarga);
        QObject::connect(anio, &QSpinBox::valueChanged, lookup, recarga);
    }
}

// After the defaults are loaded: 12 months when the setting gives less than 1, the default text
// when it gives none.
void wrtMuestraVacaciones(WizardRecursos &w)
{
    // The first reading of the periods for both groups, with the year and type that the controls
    // hold at this moment. A number that is already in the lookup gets its description from these
    // periods.
    for (const auto &[tipo, numero, year] : {std::tuple{"TipoNomina", "NumeroNomina", "YearNomina"},
                                             std::tuple{"TipoSaldadas", "NumeroSaldadas", "YearSaldadas"}}) {
        wrtPeriodosNomina(w, w.control<VelaKeyCombo>(tipo), w.control<QSpinBox>(year),
                          w.control<VelaKeyLookup>(numero));
    }
    auto *meses = w.control<VelaNumero>("VencimientoMonths");
    // Covers 0, which the limits in wrtCreaVacaciones let through. Setting 12 changes the control,
    // and through its signal the text then reads 1 year and 0 months.
    if (meses->value() < 1) {
        meses->setValue(12);
    }
    auto *observaciones = w.control<QPlainTextEdit>("ObservacionesSaldadas");
    // A text made of blanks counts as none. A check refuses to settle vacations without this text,
    // so the default lets the user go on without typing.
    if (observaciones->toPlainText().trimmed().isEmpty()) {
        observaciones->setPlainText(QStringLiteral("Vacaciones No Tomadas"));
    }
}

// Builds fifteen definitions with designated initializers, which must keep the order in which the
// members are declared. controles describes the pages, parametros reads them into what is sent,
// and descripciones reads them again for the summary. The conditions in chequeos describe
// failures, so true stops the user. The entries find their control by the text in .control, which
// the compiler cannot check.
std::vector<DefinicionWizardRecursos> wrtDefiniciones()
{
    std::vector<DefinicionWizardRecursos> d;

    // Several parameters are booleans worked out from a control. RGFecha at 0 makes Referencia
    // true through igualA. The check says to include the incapacitados while the parameter says
    // the opposite, so negado turns it round: ticked gives NoIncluirIncapacitados = false. dIMSS
    // is enabled with RGIMSS at 1, yet Fecha2 is sent in both cases and AvisoIMSSFechaCambio tells
    // which one was chosen.
    d.push_back({
        .proceso = 1,
        .caption = "Recalcular Salarios Integrados",
        .ayuda = 10161,
        .titulo = "Recálculo de Salarios Integrados",
        .descripcion =
            "El recálculo de salarios integrados actualiza el factor de integración por aumento en "
            "la antigüedad del empleado o por aumento del salario mínimo.",
        .advertencia = "El salario integrado de los empleados seleccionados será actualizado, generándose un "
                       "movimiento de kardex por cada actualización.",
        .arrancador = "SalarioIntegrado",
        .controles =
            {
                {.nombre = "dReferencia",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Referencia:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "RGFecha",
                 .tipo = T::Radio,
                 .etiqueta = " Fecha de Cambio ",
                 .opciones = "Referencia|Aniversario",
                 .columnas = 2},
                {.nombre = "RGIMSS",
                 .tipo = T::Radio,
                 .etiqueta = " Aviso a IMSS ",
                 .opciones = "Misma fecha del cambio|Fecha específica"},
                {.nombre = "dIMSS",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de aviso:",
                 .fecha = DefaultFecha::FechaDefault,
                 .habilitaCon = "RGIMSS",
                 .habilitaValor = 1},
                {.nombre = "sDescripcion",
                 .tipo = T::Texto,
                 .etiqueta = "&Descripción:",
                 .texto = "Recálculo de Salarios Integrados"},
                {.nombre = "sObserva", .tipo = T::Memo, .etiqueta = "&Observaciones:"},
                {.nombre = "lIncapacitados", .tipo = T::Check, .etiqueta = "Incluir &Incapacitados:"},
            },
        .parametros =
            {
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "dReferencia"},
                {.nombre = "Descripcion", .tipo = P::Texto, .control = "sDescripcion"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "sObserva"},
                {.nombre = "Referencia", .tipo = P::Booleano, .control = "RGFecha", .igualA = 0},
                {.nombre = "NoIncluirIncapacitados",
                 .tipo = P::Booleano,
                 .control = "lIncapacitados",
                 .negado = true},
                {.nombre = "AvisoIMSSFechaCambio", .tipo = P::Booleano, .control = "RGIMSS", .igualA = 0},
                {.nombre = "Fecha2", .tipo = P::Fecha, .control = "dIMSS"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha de referencia", .control = "dReferencia"},
                {.etiqueta = "Fecha de cambio", .control = "RGFecha", .formato = F::Item},
                {.etiqueta = "Fecha de aviso a IMSS",
                 .valor = wrtTextoOValor("RGIMSS", 0, "Misma fecha del cambio", "dIMSS")},
                {.etiqueta = "Descripción", .control = "sDescripcion"},
                {.etiqueta = "Observaciones", .control = "sObserva"},
                {.etiqueta = "Incluir incapacitados", .control = "lIncapacitados"},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CB_SAL_INT", "Base Actual", C::Moneda},
                     {"NUEVO_INT", "Base Nueva", C::Moneda},
                     {"DIFERENCIA", "Diferencia", C::Moneda},
                     {"PORCENTAJE", "Porcentaje", C::Porcentaje}},
    });

    // The raise is a rate or a fixed amount, chosen by iTipo: 1 enables rTasa and 0 enables
    // rCantidad. Both numbers are sent together with TipoAumento, while the summary and the checks
    // look at the chosen one. The check lIncapacitados is worded as No Incluir here, so its
    // parameter has no negado, unlike process 1, where a control of the same name means the
    // opposite.
    d.push_back({
        .proceso = 2,
        .caption = "Cambio de Salario Global",
        .ayuda = 10163,
        .titulo = "Cambio de Salario Global",
        .descripcion = "Este proceso genera un cambio de salario aplicando un % de aumento o asignando una "
                       "cantidad fija a la lista de empleados.",
        .advertencia =
            "El salario de los empleados seleccionados será actualizado, generándose un movimiento "
            "de kardex por cada actualización.",
        .arrancador = "CambioSalario",
        .controles =
            {
                {.nombre = "dReferencia",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Cambio:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "dIMSS",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de aviso a &IMSS:",
                 .fecha = DefaultFecha::FechaDefault,
                 .sigue = "dReferencia"},
                {.nombre = "iTipo",
                 .tipo = T::Combo,
                 .etiqueta = "&Tipo de Aumento:",
                 .lista = ListasFijas::lfTipoOtrasPer,
                 .entero = 1},
                {.nombre = "rTasa",
                 .tipo = T::Numero,
                 .etiqueta = "&Porcentaje:",
                 .mascara = MascaraNumerica::mnTasa,
                 .habilitaCon = "iTipo",
                 .habilitaValor = 1},
                {.nombre = "rCantidad",
                 .tipo = T::Numero,
                 .etiqueta = "&Cantidad:",
                 .mascara = MascaraNumerica::mnPesosDiario,
                 .habilitaCon = "iTipo",
                 .habilitaValor = 0},
                {.nombre = "sDescripcion",
                 .tipo = T::Texto,
                 .etiqueta = "&Descripción:",
                 .texto = "Modificación Global de Salario"},
                {.nombre = "sObserva", .tipo = T::Memo, .etiqueta = "&Observaciones:"},
                {.nombre = "lIncapacitados",
                 .tipo = T::Check,
                 .etiqueta = "No Incluir Incapacitados:",
                 .entero = 1},
            },
        .parametros =
            {
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "dReferencia"},
                {.nombre = "Tasa", .tipo = P::Real, .control = "rTasa"},
                {.nombre = "Cantidad", .tipo = P::Real, .control = "rCantidad"},
                {.nombre = "Descripcion", .tipo = P::Texto, .control = "sDescripcion"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "sObserva"},
                {.nombre = "TipoAumento", .tipo = P::Entero, .control = "iTipo"},
                {.nombre = "NoIncluirIncapacitados", .tipo = P::Booleano, .control = "lIncapacitados"},
                {.nombre = "Fecha2", .tipo = P::Fecha, .control = "dIMSS"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha de cambio", .control = "dReferencia"},
                {.etiqueta = "Fecha de aviso a IMSS", .control = "dIMSS"},
                {.etiqueta = "Tipo de aumento", .control = "iTipo", .formato = F::Item},
                {.etiqueta = "Tasa", .control = "rTasa", .cuando = wrtEs("iTipo", 1)},
                {.etiqueta = "Cantidad", .control = "rCantidad", .cuando = wrtEs("iTipo", 0)},
                {.etiqueta = "Descripción", .control = "sDescripcion"},
                {.etiqueta = "Observaciones", .control = "sObserva"},
                {.etiqueta = "No incluír incapacitados?", .control = "lIncapacitados"},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // Just zero is refused; a negative rate passes. With a fixed amount
                         // chosen, the rate may be zero.
                         return w.entero("iTipo") == 1 && w.valor("rTasa").toDouble() == 0;
                     },
                 .mensaje = "El valor del porcentaje debe ser diferente de cero.",
                 .control = "rTasa"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // The counterpart for the fixed amount. The two conditions need different
                         // values of iTipo, so they cannot both fail at once.
                         return w.entero("iTipo") == 0 && w.valor("rCantidad").toDouble() == 0;
                     },
                 .mensaje = "El valor de la cantidad debe ser diferente de cero.",
                 .control = "rCantidad"},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CB_SALARIO", "Salario Actual", C::Moneda},
                     {"NUEVO_SAL", "Salario Nuevo", C::Moneda}},
    });

    // The values of iMonth are the two-month periods 1 to 6, thanks to the offset, and go out as
    // Mes without conversion. The formula takes its default from setting 2010 and can be edited
    // with the button that wrtCreaPromVar adds. This is the one definition of the fifteen that
    // sets empleadoCodigo, with the table written in front of the field.
    d.push_back({
        .proceso = 3,
        .caption = "Promediar Percepciones Variables",
        .ayuda = 10162,
        .titulo = "Promediar Percepciones Variables",
        .descripcion = "Este proceso se realiza sumando las percepciones variables correspondientes a un "
                       "periodo utilizando el bimestre de acumulados.",
        .advertencia = "Se modificarán los salarios integrados para los empleados que en el mes hayan "
                       "devengado importes gravados por el IMSS.",
        .arrancador = "PromediarVariables",
        .empleadoCodigo = "COLABORA.CB_CODIGO",
        .controles =
            {
                {.nombre = "iYear",
                 .tipo = T::Entero,
                 .etiqueta = "Añ&o de Acumulados:",
                 .minimo = 1900,
                 .maximo = 3000},
                {.nombre = "iMonth",
                 .tipo = T::Combo,
                 .etiqueta = "&Bimestre:",
                 .lista = ListasFijas::lfBimestres,
                 .offset = 1,
                 .entero = 1},
                {.nombre = "sFormula",
                 .tipo = T::Memo,
                 .etiqueta = "&Percepciones Promedio:",
                 .global = 2010},
                {.nombre = "dReferencia",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Cambio:",
                 .fecha = DefaultFecha::PrimerDiaMes},
                {.nombre = "dIMSS",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de aviso a &IMSS:",
                 .fecha = DefaultFecha::PrimerDiaMes,
                 .sigue = "dReferencia"},
                {.nombre = "sDescripcion",
                 .tipo = T::Texto,
                 .etiqueta = "&Descripción:",
                 .texto = "Promedio de Percepciones Variables"},
                {.nombre = "sObserva", .tipo = T::Memo, .etiqueta = "Obser&vaciones:"},
                {.nombre = "lIncapacitados", .tipo = T::Check, .etiqueta = "Incluir &Incapacitados:"},
            },
        .parametros =
            {
                {.nombre = "Year", .tipo = P::Entero, .control = "iYear"},
                {.nombre = "Mes", .tipo = P::Entero, .control = "iMonth"},
                {.nombre = "Formula", .tipo = P::Texto, .control = "sFormula"},
                {.nombre = "Descripcion", .tipo = P::Texto, .control = "sDescripcion"},
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "dReferencia"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "sObserva"},
                {.nombre = "NoIncluirIncapacitados",
                 .tipo = P::Booleano,
                 .control = "lIncapacitados",
                 .negado = true},
                {.nombre = "Fecha2", .tipo = P::Fecha, .control = "dIMSS"},
            },
        .descripciones =
            {
                {.etiqueta = "Año de acumulados", .control = "iYear"},
                {.etiqueta = "Bimestre", .control = "iMonth", .formato = F::Item},
                {.etiqueta = "Percepciones promedio", .control = "sFormula"},
                {.etiqueta = "Fecha de cambio", .control = "dReferencia"},
                {.etiqueta = "Fecha de aviso a IMSS", .control = "dIMSS"},
                {.etiqueta = "Descripción", .control = "sDescripcion"},
                {.etiqueta = "Observaciones", .control = "sObserva"},
                {.etiqueta = "Incluír incapacitados", .control = "lIncapacitados"},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // The accumulated year may not lie after the year of the change: a change
                         // dated in 2024 passes with 2023 or 2024 and fails with 2025.
                         return w.fecha("dReferencia").toQDate().year() < w.entero("iYear");
                     },
                 .mensaje = "Año de acumulados debe ser menor ó igual que la fecha de registro.",
                 .control = "iYear"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // The period matters when both years are equal, since in an earlier year
                         // the whole year is past. A change dated in March lies in period (3 + 1)
                         // / 2 = 2, so 1 and 2 pass and 3 is refused.
                         const QDate f = w.fecha("dReferencia").toQDate();
                         return f.year() == w.entero("iYear") && wrtBimestre(f.month()) < w.entero("iMonth");
                     },
                 .mensaje = "Bimestre de acumulados debe ser menor ó igual que la fecha de registro.",
                 .control = "iMonth"},
                {.falla = [](const WizardRecursos &w) { return w.texto("sFormula").isEmpty(); },
                 .mensaje = "La fórmula de percepciones no fué especificada.",
                 .control = "sFormula"},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CB_PER_VAR", "Prom. Actual", C::Moneda},
                     {"NUEVA_PERC", "Prom. Nuevo", C::Moneda},
                     {"DIFERENCIA", "Diferencia", C::Moneda},
                     {"PORCENTAJE", "Porcentaje", C::Porcentaje}},
        .alCrear = wrtCreaPromVar,
    });

    // This condition and the next tell the two kinds of vacation process apart in the parameters
    // and the summary. They exclude each other, so a parameter name can stand twice in the list
    // and still be filled from one control.
    const auto agregar = [](const WizardRecursos &w) { return w.entero("RBProceso") == 0; };
    const auto saldar = [](const WizardRecursos &w) { return w.entero("RBProceso") == 1; };
    // Makes the summary value for a check with a number beside it. With lSaldarGozados ticked the
    // line shows the fixed sentence; with it off and Gozados at 6 the line shows 6.
    const auto saldarOFijos = [](const char *check, const char *dias) {
        return [check, dias](const WizardRecursos &w) {
            return w.booleano(check) ? OleVariant(QStringLiteral("Saldar a la fecha")) : w.valor(dias);
        };
    };
    // The names of the controls go in as type, number and year, while nombrePeriodo takes year,
    // type and number. Mind the two orders when adding a use, since the three values are integers
    // and a swap would compile.
    const auto periodo = [](const char *tipo, const char *numero, const char *year) {
        return [tipo, numero, year](const WizardRecursos &w) {
            return OleVariant(nombrePeriodo(w.entero(year), w.entero(tipo), w.entero(numero)));
        };
    };
    // RBProceso stands on the first page, and the controls of the two kinds carry pagina 1 or 2.
    // TipoNomina, NumeroNomina, YearNomina, Observaciones and FiltroEmpNom are listed twice as
    // parameters, from different controls, and cuando lets one of the two through. ProcesoVaca is
    // true for adding. The captions of the two payroll groups differ by a trailing space, so the
    // strings are not equal.
    d.push_back({
        .proceso = 4,
        .caption = "Vacaciones Globales",
        .ayuda = 10164,
        .titulo = "Vacaciones globales",
        .descripcion = "El proceso registrará vacaciones a un grupo de empleados en una misma fecha.",
        .advertencia = "El proceso registrará un movimiento de vacaciones a cada empleado en su historial de "
                       "vacaciones.",
        .arrancador = "Vacaciones",
        .paramInicial = 0,
        .controles =
            {
                {.nombre = "RBProceso",
                 .tipo = T::Radio,
                 .etiqueta = " Tipo de Proceso ",
                 .opciones = "Agregar &Vacaciones|Saldar Vacaciones &No Tomadas"},
                {.nombre = "FechaInicial",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de &Inicio:",
                 .grupo = " Vacaciones ",
                 .fecha = DefaultFecha::FechaDefault,
                 .pagina = 1},
                {.nombre = "FechaFinal",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de &Regreso:",
                 .grupo = " Vacaciones ",
                 .fecha = DefaultFecha::FechaDefault,
                 .pagina = 1},
                {.nombre = "sPeriodo",
                 .tipo = T::Texto,
                 .etiqueta = "&Periodo:",
                 .grupo = " Vacaciones ",
                 .pagina = 1},
                {.nombre = "sObservacion",
                 .tipo = T::Texto,
                 .etiqueta = "O&bservaciones:",
                 .grupo = " Vacaciones ",
                 .maxLength = 100,
                 .pagina = 1},
                {.nombre = "lSaldarGozados",
                 .tipo = T::Check,
                 .etiqueta = "Sa&ldar a la Fecha: ",
                 .grupo = " Días Gozados ",
                 .pagina = 1},
                {.nombre = "Gozados",
                 .tipo = T::Numero,
                 .etiqueta = "&Fijos:",
                 .grupo = " Días Gozados ",
                 .mascara = MascaraNumerica::mnDiasFraccion,
                 .habilitaCon = "lSaldarGozados",
                 .habilitaValor = 0,
                 .pagina = 1},
                {.nombre = "lSaldarPagados",
                 .tipo = T::Check,
                 .etiqueta = "Sal&dar a la Fecha:",
                 .grupo = " Días a Pagar ",
                 .pagina = 1},
                {.nombre = "Pagados",
                 .tipo = T::Numero,
                 .etiqueta = "Fi&jos:",
                 .grupo = " Días a Pagar ",
                 .mascara = MascaraNumerica::mnDiasFraccion,
                 .habilitaCon = "lSaldarPagados",
                 .habilitaValor = 0,
                 .pagina = 1},
                {.nombre = "Otros",
                 .tipo = T::Numero,
                 .etiqueta = "Otros Pa&gos:",
                 .grupo = " Días a Pagar ",
                 .mascara = MascaraNumerica::mnPesos,
                 .pagina = 1},
                {.nombre = "lSaldarPrima",
                 .tipo = T::Check,
                 .etiqueta = "Saldar a la Fec&ha:",
                 .grupo = " Días prima vacacional ",
                 .pagina = 1},
                {.nombre = "PrimaVaca",
                 .tipo = T::Numero,
                 .etiqueta = "Fijos:",
                 .grupo = " Días prima vacacional ",
                 .mascara = MascaraNumerica::mnDiasFraccion,
                 .habilitaCon = "lSaldarPrima",
                 .habilitaValor = 0,
                 .pagina = 1},
                {.nombre = "TipoNomina",
                 .tipo = T::Combo,
                 .etiqueta = "&Tipo:",
                 .grupo = " Nómina a Pagar ",
                 .lista = ListasFijas::lfTipoPeriodoConfidencial,
                 .pagina = 1},
                {.nombre = "NumeroNomina",
                 .tipo = T::Lookup,
                 .etiqueta = "&Número:",
                 .grupo = " Nómina a Pagar ",
                 .pagina = 1},
                {.nombre = "YearNomina",
                 .tipo = T::Entero,
                 .etiqueta = "Añ&o:",
                 .grupo = " Nómina a Pagar ",
                 .minimo = 1900,
                 .maximo = 3000,
                 .pagina = 1},
                {.nombre = "FiltroTipoNomina",
                 .tipo = T::Check,
                 .etiqueta = "Incluir solo empleados de este tipo de nómina",
                 .grupo = " Nómina a Pagar ",
                 .entero = 1,
                 .pagina = 1},
                {.nombre = "FechaReferencia",
                 .tipo = T::Fecha,
                 .etiqueta = "&Referencia:",
                 .grupo = " Saldar Vacaciones ",
                 .fecha = DefaultFecha::FechaDefault,
                 .pagina = 2},
                {.nombre = "VencimientoMonths",
                 .tipo = T::Numero,
                 .etiqueta = "&Vencimiento:",
                 .grupo = " Saldar Vacaciones ",
                 .mascara = MascaraNumerica::mnDiasNoFraccion,
                 .entero = 12,
                 .global = 2062,
                 .pagina = 2},
                {.nombre = "lblAniosMeses",
                 .tipo = T::Texto,
                 .etiqueta = "",
                 .grupo = " Saldar Vacaciones ",
                 .pagina = 2},
                {.nombre = "ObservacionesSaldadas",
                 .tipo = T::Memo,
                 .etiqueta = "O&bservaciones:",
                 .grupo = " Saldar Vacaciones ",
                 .global = 2061,
                 .pagina = 2},
                {.nombre = "TipoSaldadas",
                 .tipo = T::Combo,
                 .etiqueta = "&Tipo:",
                 .grupo = " Nómina a Pagar  ",
                 .lista = ListasFijas::lfTipoPeriodoConfidencial,
                 .pagina = 2},
                {.nombre = "NumeroSaldadas",
                 .tipo = T::Lookup,
                 .etiqueta = "&Número:",
                 .grupo = " Nómina a Pagar  ",
                 .pagina = 2},
                {.nombre = "YearSaldadas",
                 .tipo = T::Entero,
                 .etiqueta = "Añ&o:",
                 .grupo = " Nómina a Pagar  ",
                 .minimo = 1900,
                 .maximo = 3000,
                 .pagina = 2},
                {.nombre = "SaldoFiltroTipoNomina",
                 .tipo = T::Check,
                 .etiqueta = "Incluir solo empleados de este tipo de nómina",
                 .grupo = " Nómina a Pagar  ",
                 .entero = 1,
                 .pagina = 2},
            },
        .parametros =
            {
                {.nombre = "ProcesoVaca", .tipo = P::Booleano, .control = "RBProceso", .igualA = 0},
                {.nombre = "FechaInicial", .tipo = P::Fecha, .control = "FechaInicial", .cuando = agregar},
                {.nombre = "FechaFinal", .tipo = P::Fecha, .control = "FechaFinal", .cuando = agregar},
                {.nombre = "SaldarGozados",
                 .tipo = P::Booleano,
                 .control = "lSaldarGozados",
                 .cuando = agregar},
                {.nombre = "Gozados", .tipo = P::Real, .control = "Gozados", .cuando = agregar},
                {.nombre = "SaldarPagados",
                 .tipo = P::Booleano,
                 .control = "lSaldarPagados",
                 .cuando = agregar},
                {.nombre = "Pagados", .tipo = P::Real, .control = "Pagados", .cuando = agregar},
                {.nombre = "SaldarPrima", .tipo = P::Booleano, .control = "lSaldarPrima", .cuando = agregar},
                {.nombre = "PrimaPagados", .tipo = P::Real, .control = "PrimaVaca", .cuando = agregar},
                {.nombre = "Otros", .tipo = P::Real, .control = "Otros", .cuando = agregar},
                {.nombre = "TipoNomina", .tipo = P::Entero, .control = "TipoNomina", .cuando = agregar},
                {.nombre = "NumeroNomina", .tipo = P::Entero, .control = "NumeroNomina", .cuando = agregar},
                {.nombre = "YearNomina", .tipo = P::Entero, .control = "YearNomina", .cuando = agregar},
                {.nombre = "Periodo", .tipo = P::Texto, .control = "sPeriodo", .cuando = agregar},
                {.nombre = "Observaciones", .tipo = P::Texto, .control = "sObservacion", .cuando = agregar},
                {.nombre = "FiltroEmpNom",
                 .tipo = P::Booleano,
                 .control = "FiltroTipoNomina",
                 .cuando = agregar},
                {.nombre = "FechaReferencia",
                 .tipo = P::Fecha,
                 .control = "FechaReferencia",
                 .cuando = saldar},
                {.nombre = "VencimientoMonths",
                 .tipo = P::Entero,
                 .control = "VencimientoMonths",
                 .cuando = saldar},
                {.nombre = "TipoNomina", .tipo = P::Entero, .control = "TipoSaldadas", .cuando = saldar},
                {.nombre = "NumeroNomina", .tipo = P::Entero, .control = "NumeroSaldadas", .cuando = saldar},
                {.nombre = "YearNomina", .tipo = P::Entero, .control = "YearSaldadas", .cuando = saldar},
                {.nombre = "Observaciones",
                 .tipo = P::Texto,
                 .control = "ObservacionesSaldadas",
                 .cuando = saldar},
                {.nombre = "FiltroEmpNom",
                 .tipo = P::Booleano,
                 .control = "SaldoFiltroTipoNomina",
                 .cuando = saldar},
            },
        .descripciones =
            {
                {.etiqueta = "Tipo de proceso",
                 .valor =
                     [](const WizardRecursos &w) {
                         // Written out here instead of using the text of the option, which carries
                         // the ampersand of its shortcut key. Values other than 0 read as
                         // settling.
                         return OleVariant(w.entero("RBProceso") == 0
                                               ? QStringLiteral("Agregar vacaciones")
                                               : QStringLiteral("Saldar vacaciones no tomadas"));
                     }},
                {.etiqueta = "Fecha de inicio", .control = "FechaInicial", .cuando = agregar},
                {.etiqueta = "Fecha de regreso", .control = "FechaFinal", .cuando = agregar},
                {.etiqueta = "Período", .control = "sPeriodo", .cuando = agregar},
                {.etiqueta = "Observaciones", .control = "sObservacion", .cuando = agregar},
                {.etiqueta = "Días gozados",
                 .valor = saldarOFijos("lSaldarGozados", "Gozados"),
                 .cuando = agregar},
                {.etiqueta = "Días a pagar",
                 .valor = saldarOFijos("lSaldarPagados", "Pagados"),
                 .cuando = agregar},
                {.etiqueta = "Días PV a pagar",
                 .valor = saldarOFijos("lSaldarPrima", "PrimaVaca"),
                 .cuando = agregar},
                {.etiqueta = "Otros pagos", .control = "Otros", .cuando = agregar},
                {.etiqueta = "Nómina a pagar",
                 .valor = periodo("TipoNomina", "NumeroNomina", "YearNomina"),
                 .cuando = agregar},
                {.etiqueta = "Filtro por tipo nómina", .control = "FiltroTipoNomina", .cuando = agregar},
                {.etiqueta = "Fecha de referencia", .control = "FechaReferencia", .cuando = saldar},
                {.etiqueta = "Meses de vencimiento", .control = "VencimientoMonths", .cuando = saldar},
                {.etiqueta = "Observaciones", .control = "ObservacionesSaldadas", .cuando = saldar},
                {.etiqueta = "Nómina a Pagar",
                 .valor = periodo("TipoSaldadas", "NumeroSaldadas", "YearSaldadas"),
                 .cuando = saldar},
                {.etiqueta = "Filtro por tipo nómina", .control = "SaldoFiltroTipoNomina", .cuando = saldar},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // Equal dates pass. The check carries pagina 1, the page for adding,
                         // since these dates have no meaning when vacations are being settled.
                         return w.fecha("FechaInicial").days() > w.fecha("FechaFinal").days();
                     },
                 .mensaje = "La fecha de inicio debe de ser menor ó igual a la de fecha de regreso",
                 .control = "FechaInicial",
                 .pagina = 1},
                {.falla =
                     [](const WizardRecursos &w) {
                         // wrtMuestraVacaciones fills in a default text when the wizard is shown,
                         // so this catches one that was deleted afterwards. It belongs to page 2,
                         // the page for settling.
                         return w.texto("ObservacionesSaldadas").trimmed().isEmpty();
                     },
                 .mensaje = "Deben especificarse las observaciones de saldar vacaciones",
                 .control = "ObservacionesSaldadas",
                 .pagina = 2},
            },
        .gridCaption = "Seleccione los Registros de Vacaciones a Agregar",
        .alCrear = wrtCreaVacaciones,
        .alMostrar = wrtMuestraVacaciones,
        .paginas = {{"Parámetros para vacaciones",
                     "Complete los campos para indicar los parámetros para agregar vacaciones."},
                    {"Parámetros para saldar vacaciones",
                     "Complete los campos para indicar los parámetros para saldar vacaciones no tomadas."}},
        .salto =
            [](const WizardRecursos &w, int actual, bool adelante) {
                // The page that matches the chosen kind: 1 for adding and 2 for settling. It is
                // worked out again on each move, so a changed choice on the first page takes
                // effect at once.
                const int elegida = w.entero("RBProceso") == 0 ? 1 : 2;
                // Going forward, page 0 leads to the chosen page, and pages 1 and 2 lead straight
                // to 3, which skips the page of the other kind. From 3 onwards the answer is -1,
                // which names no page.
                if (adelante) {
                    return actual == 0 ? elegida : actual <= 2 ? 3 : -1;
                }
                // Going back is the mirror image: 3 returns to the chosen page, and 1 and 2 return
                // to 0. With settling chosen the way is 0, 2, 3 and back 3, 2, 0. Pages after 3
                // get -1 here too.
                return actual == 3 ? elegida : actual <= 2 ? 0 : -1;
            },
        .creaGrid =
            [](WizardRecursos &w) {
                // Static, so the tables are built once and stay valid after the lambda returns.
                // Their names repeat those of the two conditions further up but are local to this
                // lambda and hide nothing that it uses.
                static const std::vector<ColumnaGridWizard> agregar = {
                    {"CB_CODIGO", "Código"},
                    {"PRETTYNAME", "Nombre"},
                    {"CB_TOT_GOZ", "Gozados", C::Moneda},
                    {"CB_TOT_PAG", "A Pagar", C::Moneda},
                    {"CB_TOT_PV", "Días prima vac.", C::Moneda}};
                // The three totals come from the same fields as when adding, under captions that
                // speak of balances, with the two dates about expiry placed before them.
                static const std::vector<ColumnaGridWizard> saldar = {
                    {"CB_CODIGO", "Código"},
                    {"PRETTYNAME", "Nombre"},
                    {"ANIV_VENCE", "Aniv. Vencido", C::Fecha},
                    {"FEC_LIMITE", "Vencimiento", C::Fecha},
                    {"CB_TOT_GOZ", "Saldo Gozo", C::Moneda},
                    {"CB_TOT_PAG", "Saldo Pago", C::Moneda},
                    {"CB_TOT_PV", "Saldo prima vac.", C::Moneda}};
                // The columns and the caption depend on a choice made in the wizard, which fixed
                // columnas and gridCaption entries cannot express. The gridCaption of the
                // definition matches the case of adding.
                const bool agrega = w.entero("RBProceso") == 0;
                // The caption and the columns are chosen by the same flag and have to stay paired.
                // Both tables have the same type, so the choice between them refers to one of the
                // static lists without copying it.
                return creaGridRecursos(agrega ? "Seleccione los Registros de Vacaciones a Agregar"
                                               : "Seleccione los Registros de Saldar Vacaciones",
                                        agrega ? agregar : saldar, {});
            },
    });

    // RevisarDiferencias is true for the second option of RGRevisar, since igualA is 1 here. The
    // notes come from a memo but go out as P::Texto, where processes 1, 2 and 3 use P::Memo for
    // the same control name. lIncapacitados is worded as Incluir and needs negado. There are no
    // checks, so empty notes or an empty description do not stop the user.
    d.push_back({
        .proceso = 5,
        .caption = "Aplicar Tabulador de Salario",
        .ayuda = 10165,
        .titulo = "Aplicar Tabulador de Salario",
        .descripcion = "Este proceso permite igualar el salario de los empleados al nuevo salario de su "
                       "clasificación correspondiente, de acuerdo a los cambios que se hayan hecho en el "
                       "tabulador de salarios.",
        .advertencia = "Se actualizará el salario de los empleados seleccionados, generándose el movimiento "
                       "de Kardex respectivo.",
        .arrancador = "AplicarTabulador",
        .controles =
            {
                {.nombre = "dReferencia",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Cambio:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "RGRevisar",
                 .tipo = T::Radio,
                 .etiqueta = " Revisar ",
                 .opciones = "Todo el Tabulador|Solo diferencias de salario diario"},
                {.nombre = "sDescripcion",
                 .tipo = T::Texto,
                 .etiqueta = "&Descripción:",
                 .texto = "Modificación de Tabulador"},
                {.nombre = "sObserva", .tipo = T::Memo, .etiqueta = "&Observaciones:"},
                {.nombre = "lIncapacitados", .tipo = T::Check, .etiqueta = "Incluir Incapacitados:"},
                {.nombre = "dIMSS",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de aviso a &IMSS:",
                 .fecha = DefaultFecha::FechaDefault,
                 .sigue = "dReferencia"},
            },
        .parametros =
            {
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "dReferencia"},
                {.nombre = "Descripcion", .tipo = P::Texto, .control = "sDescripcion"},
                {.nombre = "Observaciones", .tipo = P::Texto, .control = "sObserva"},
                {.nombre = "RevisarDiferencias", .tipo = P::Booleano, .control = "RGRevisar", .igualA = 1},
                {.nombre = "NoIncluirIncapacitados",
                 .tipo = P::Booleano,
                 .control = "lIncapacitados",
                 .negado = true},
                {.nombre = "Fecha2", .tipo = P::Fecha, .control = "dIMSS"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha de cambio", .control = "dReferencia"},
                {.etiqueta = "Fecha de aviso a IMSS", .control = "dIMSS"},
                {.etiqueta = "Revisar",
                 .valor =
                     [](const WizardRecursos &w) {
                         // Values other than 1 read as the whole table, in line with
                         // RevisarDiferencias being false for them.
                         return OleVariant(w.entero("RGRevisar") == 1
                                               ? QStringLiteral("Diferencias de salario diario")
                                               : QStringLiteral("Todo el tabulador"));
                     }},
                {.etiqueta = "Descripción", .control = "sDescripcion"},
                {.etiqueta = "Observaciones", .control = "sObserva"},
                {.etiqueta = "Incluir incapacitados", .control = "lIncapacitados"},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CB_SALARIO", "Salario Actual", C::Moneda},
                     {"SAL_CLASIF", "Salario Nuevo", C::Moneda}},
    });

    // The control Eventos has no options in the definition: wrtCreaEventos adds the buttons when
    // the wizard is created, and wrtLlenaEventos fills the list from the catalogue when it is
    // shown. The grid comes from creaGrid, so no columnas are given.
    d.push_back({
        .proceso = 6,
        .caption = "Aplicar Eventos",
        .ayuda = 10166,
        .titulo = "Aplicar Eventos",
        .descripcion = " Proceso que ejecuta los eventos que se seleccionen del catálogo de eventos.",
        .advertencia =
            "Al ejecutar el proceso se generará un movimiento de kardex o de historial correspondiente.",
        .arrancador = "Eventos",
        .controles =
            {
                {.nombre = "dReferencia",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Referencia:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "dRegistro",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha de &Registro:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "Eventos", .tipo = T::Marcas, .etiqueta = "&Eventos:"},
                {.nombre = "sDescripcion", .tipo = T::Texto, .etiqueta = "&Descripción:"},
                {.nombre = "sObserva", .tipo = T::Memo, .etiqueta = "&Observaciones:"},
            },
        .parametros =
            {
                {.nombre = "FechaReferencia", .tipo = P::Fecha, .control = "dReferencia"},
                {.nombre = "FechaRegistro", .tipo = P::Fecha, .control = "dRegistro"},
                {.nombre = "Descripcion", .tipo = P::Texto, .control = "sDescripcion"},
                {.nombre = "Observaciones", .tipo = P::Memo, .control = "sObserva"},
                {.nombre = "ListaEventos", .tipo = P::Texto, .control = "Eventos"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha referencia", .control = "dReferencia"},
                {.etiqueta = "Fecha registro", .control = "dRegistro"},
                {.etiqueta = "Eventos", .control = "Eventos"},
                {.etiqueta = "Descripción", .control = "sDescripcion"},
                {.etiqueta = "Observaciones", .control = "sObserva"},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // The same day is allowed, and a record dated before the reference is
                         // refused. With the reference on the 10th, the 10th and the 11th pass and
                         // the 9th does not.
                         return w.fecha("dRegistro").days() < w.fecha("dReferencia").days();
                     },
                 .mensaje = "La Fecha de Registro Debe Ser Mayor o Igual a la Fecha de Referencia",
                 .control = "dRegistro"},
                {.falla = [](const WizardRecursos &w) { return w.texto("Eventos").isEmpty(); },
                 .mensaje = "¡ No Hay Eventos Seleccionados !",
                 .control = "Eventos"},
            },
        .gridCaption = "Aplicar Eventos",
        .alCrear = wrtCreaEventos,
        .alMostrar = wrtLlenaEventos,
        .creaGrid =
            [](WizardRecursos &w) {
                // The grid reads the boolean settings through this pointer, so the wizard has to
                // outlive the grid. The review of the kardex import makes the same kind of grid in
                // the same way.
                const WizardRecursos *wizard = &w;
                return std::unique_ptr<BasicoGridSelect>(
                    new EmpEventosGridSelect([wizard](int numero) { return wizard->globalBooleano(numero); },
                                             w.contexto().nombreNivel));
            },
    });

    // The options of sMovimiento follow the order of kWrtMovimientos, with Registro General last
    // at index 9. The initial 2 is the change of salary, whose code is CAMBIO. RegGenerales is
    // enabled at 9, and its lookup is limited by TB_SISTEMA='N'. The parameter Movimiento is the
    // code worked out by wrtCodigoMovimiento and not the index of the option.
    d.push_back({
        .proceso = 8,
        .caption = "Cancelar Kardex",
        .ayuda = 10168,
        .titulo = "Cancelar Kardex",
        .descripcion = "Proceso para cancelar los movimientos de kardex de determinado tipo a un grupo de "
                       "empleados.",
        .advertencia = "Al ejecutar este proceso se borrarán los movimientos de kardex que se especifiquen.",
        .arrancador = "CancelarKardex",
        .controles =
            {
                {.nombre = "dReferencia",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Referencia:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "iTipoFecha",
                 .tipo = T::Combo,
                 .etiqueta = "&Tipo de Fecha:",
                 .lista = ListasFijas::lfTipoKarFecha},
                {.nombre = "iCancelaMovimiento",
                 .tipo = T::Combo,
                 .etiqueta = "Ca&ncelar Modificación:",
                 .lista = ListasFijas::lfCancelaMod},
                {.nombre = "sMovimiento",
                 .tipo = T::Lista,
                 .etiqueta = "Tipo de &Movimiento:",
                 .opciones = "Alta de Empleado|Baja de Empleado|Cambio de Salario|Cambio de Turno|Cambio de "
                             "Puesto|Renovación de Contrato|Cambio de Area|Cambio Prestación|Cambio de "
                             "Plaza|Registro General",
                 .entero = 2},
                {.nombre = "RegGenerales",
                 .tipo = T::Lookup,
                 .etiqueta = "Tipo de Registro General:",
                 .habilitaCon = "sMovimiento",
                 .habilitaValor = kWrtRegistroGeneral,
                 .lookup = "cdsMovKardex",
                 .filtroLookup = "TB_SISTEMA='N'"},
            },
        .parametros =
            {
                {.nombre = "FechaReferencia", .tipo = P::Fecha, .control = "dReferencia"},
                {.nombre = "TipoFecha", .tipo = P::Entero, .control = "iTipoFecha"},
                {.nombre = "TipoModificacion", .tipo = P::Entero, .control = "iCancelaMovimiento"},
                {.nombre = "Movimiento",
                 .tipo = P::Texto,
                 .valor = [](const WizardRecursos &w) { return OleVariant(wrtCodigoMovimiento(w)); }},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha referencia", .control = "dReferencia"},
                {.etiqueta = "Tipo de fecha", .control = "iTipoFecha", .formato = F::Item},
                {.etiqueta = "Cancelar modificación", .control = "iCancelaMovimiento", .formato = F::Item},
                {.etiqueta = "Tipo de movimiento",
                 .valor =
                     [](const WizardRecursos &w) {
                         // Option 2 gives the line CAMBIO: Cambio de Salario. The general record
                         // shows its own text alone, because its code has a separate line right
                         // after this one.
                         const QString item = w.textoItem("sMovimiento");
                         return OleVariant(w.entero("sMovimiento") == kWrtRegistroGeneral
                                               ? item
                                               : wrtCodigoMovimiento(w) + QStringLiteral(": ") + item);
                     }},
                {.etiqueta = "Tipo de registro gral.",
                 .control = "RegGenerales",
                 .formato = F::Lookup,
                 .cuando = wrtEs("sMovimiento", kWrtRegistroGeneral)},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // The key is required for option 9 and ignored for the others, where the
                         // lookup is disabled. wrtSinLlave returns a condition, which is called on
                         // the spot with the wizard.
                         return w.entero("sMovimiento") == kWrtRegistroGeneral &&
                                wrtSinLlave("RegGenerales")(w);
                     },
                 .mensaje = "No se ha especificado el registro general de Kardex",
                 .control = "RegGenerales"},
            },
        .gridCaption = "Seleccione Los Movimientos de Kardex a Cancelar",
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CB_FECHA", "Fecha Registro", C::Fecha},
                     {"CB_FEC_CAP", "Fecha Captura", C::Fecha},
                     {"CB_TIPO", "Cambio"},
                     {"US_CODIGO", "Usuario"}},
    });

    // The three parameters come straight from their controls, with no conditions and no checks.
    // The combos are sent as numbers, while the summary shows the text of the chosen item through
    // F::Item.
    d.push_back({
        .proceso = 62,
        .caption = "Cancelar Vacaciones",
        .ayuda = 11611,
        .titulo = "Cancelar vacaciones",
        .descripcion =
            "Este proceso cancela o borra los movimientos de vacaciones a un grupo de empleados que "
            "cumplan con una condición.",
        .advertencia = "Este proceso cancelará las vacaciones de los empleados que se indicaron.",
        .arrancador = "CancelarVacaciones",
        .controles =
            {
                {.nombre = "Fecha",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Referencia:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "TipoFecha",
                 .tipo = T::Combo,
                 .etiqueta = "&Tipo de Fecha:",
                 .lista = ListasFijas::lfTipoKarFecha},
                {.nombre = "TipoMovimiento",
                 .tipo = T::Combo,
                 .etiqueta = "Cancelar &Modificación:",
                 .lista = ListasFijas::lfCancelaMod},
            },
        .parametros =
            {
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "Fecha"},
                {.nombre = "TipoFecha", .tipo = P::Entero, .control = "TipoFecha"},
                {.nombre = "TipoMovimiento", .tipo = P::Entero, .control = "TipoMovimiento"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha", .control = "Fecha"},
                {.etiqueta = "Tipo de Fecha", .control = "TipoFecha", .formato = F::Item},
                {.etiqueta = "Cancelar Modificación", .control = "TipoMovimiento", .formato = F::Item},
            },
        .gridCaption = "Seleccione Los Registros de Vacaciones a Cancelar",
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"VA_GOZO", "Gozados", C::Moneda},
                     {"VA_PAGO", "Pagados", C::Moneda},
                     {"VA_P_PRIMA", "Prima vac.", C::Moneda},
                     {"VA_FEC_INI", "Fecha Registro", C::Fecha},
                     {"VA_CAPTURA", "Fecha Captura", C::Fecha},
                     {"US_CODIGO", "Usuario"}},
    });

    // Like saldarOFijos, but driven by a radio: option 0 gives the fixed sentence, and another
    // value gives the days typed. With Gozar at 1 and GozarDias at 6 the line shows 6.
    const auto diasOSaldo = [](const char *radio, const char *dias) {
        return [radio, dias](const WizardRecursos &w) {
            return w.entero(radio) == 0 ? OleVariant(QStringLiteral("Saldo a la fecha")) : w.valor(dias);
        };
    };
    // Four pairs of a radio and a value share a group, and the value is enabled through
    // habilitaCon. Both halves are sent: the boolean is true when the radio is at 0, and the date
    // or the days travel in any case. With Pagar at 1 and 6 days, PagarSaldo is false and
    // PagarDias is 6, so a reader of the parameters has to look at the boolean first.
    d.push_back({
        .proceso = 69,
        .caption = "Cierre Global de Vacaciones",
        .ayuda = 363000,
        .titulo = "Cierre global de vacaciones",
        .descripcion = "Este proceso realiza un 'balance' de días gozados y pagados a un grupo de empleados, "
                       "para presentar un saldo de días a pagar.",
        .advertencia = "Este proceso generará un movimiento de tipo Cierre en el historial de vacaciones.",
        .arrancador = "CierreGlobalVacaciones",
        .paramInicial = 0,
        .controles =
            {
                {.nombre = "FechaCierre",
                 .tipo = T::Radio,
                 .etiqueta = "",
                 .grupo = " Fecha de Cierre ",
                 .opciones = "&Aniversario del Empleado|A esta &Fecha:",
                 .columnas = 2},
                {.nombre = "Fecha",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha:",
                 .grupo = " Fecha de Cierre ",
                 .fecha = DefaultFecha::FechaDefault,
                 .habilitaCon = "FechaCierre"},
                {.nombre = "Gozar",
                 .tipo = T::Radio,
                 .etiqueta = "",
                 .grupo = " Cierre de Días por Gozar ",
                 .opciones = "Saldo a la Fec&ha|&Estos Días:",
                 .columnas = 2},
                {.nombre = "GozarDias",
                 .tipo = T::Numero,
                 .etiqueta = "Días:",
                 .grupo = " Cierre de Días por Gozar ",
                 .mascara = MascaraNumerica::mnDiasFraccion,
                 .habilitaCon = "Gozar"},
                {.nombre = "Pagar",
                 .tipo = T::Radio,
                 .etiqueta = "",
                 .grupo = " Cierre de Días por Pagar  ",
                 .opciones = "Sal&do a la Fecha|Est&os Días:",
                 .columnas = 2},
                {.nombre = "PagarDias",
                 .tipo = T::Numero,
                 .etiqueta = "Días:",
                 .grupo = " Cierre de Días por Pagar  ",
                 .mascara = MascaraNumerica::mnDiasFraccion,
                 .habilitaCon = "Pagar"},
                {.nombre = "Prima",
                 .tipo = T::Radio,
                 .etiqueta = "",
                 .grupo = " Cierre de días de Prima Vacacional ",
                 .opciones = "Saldo a &la Fecha|Es&tos Días:",
                 .columnas = 2},
                {.nombre = "PrimaDias",
                 .tipo = T::Numero,
                 .etiqueta = "Días:",
                 .grupo = " Cierre de días de Prima Vacacional ",
                 .mascara = MascaraNumerica::mnDiasFraccion,
                 .habilitaCon = "Prima"},
                {.nombre = "Observaciones", .tipo = T::Memo, .etiqueta = "Obser&vaciones:"},
            },
        .parametros =
            {
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "Fecha"},
                {.nombre = "PorAniversario", .tipo = P::Booleano, .control = "FechaCierre", .igualA = 0},
                {.nombre = "GozarSaldo", .tipo = P::Booleano, .control = "Gozar", .igualA = 0},
                {.nombre = "PagarSaldo", .tipo = P::Booleano, .control = "Pagar", .igualA = 0},
                {.nombre = "PrimaSaldo", .tipo = P::Booleano, .control = "Prima", .igualA = 0},
                {.nombre = "GozarDias", .tipo = P::Real, .control = "GozarDias"},
                {.nombre = "PagarDias", .tipo = P::Real, .control = "PagarDias"},
                {.nombre = "PrimaDias", .tipo = P::Real, .control = "PrimaDias"},
                {.nombre = "Observaciones", .tipo = P::Texto, .control = "Observaciones"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha cierre",
                 .valor = wrtTextoOValor("FechaCierre", 0, "Aniversario del Empleado", "Fecha")},
                {.etiqueta = "Cierre días por gozar", .valor = diasOSaldo("Gozar", "GozarDias")},
                {.etiqueta = "Cierre días por pagar", .valor = diasOSaldo("Pagar", "PagarDias")},
                {.etiqueta = "Cierre días P.V por pagar", .valor = diasOSaldo("Prima", "PrimaDias")},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
            },
        .gridCaption = "Seleccione los Registros de Cierre de Vacaciones a Agregar",
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"FECHA_CIERRE", "Fecha", C::Fecha},
                     {"D_GOZO", "Gozo", C::Moneda},
                     {"D_PAGO", "Pago", C::Moneda},
                     {"D_PRIMA", "Prima vac.", C::Moneda}},
    });

    // The tool is the one value that a check requires; the reference, the size and the notes may
    // stay empty. The notes are limited to 40 characters. The tool appears in the summary through
    // F::Lookup, and alMostrar proposes one before the user starts.
    d.push_back({
        .proceso = 70,
        .caption = "Entregar Herramienta",
        .ayuda = 11617,
        .titulo = "Entregar Herramienta",
        .descripcion = "Proceso para entregar herramientas a un grupo de empleados.",
        .advertencia = "Se registrará la entrega de herramienta a los empleados seleccionados.",
        .arrancador = "EntregarHerramienta",
        .controles =
            {
                {.nombre = "TO_CODIGO", .tipo = T::Lookup, .etiqueta = "&Herramienta:", .lookup = "cdsTools"},
                {.nombre = "KT_FEC_INI",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "KT_REFEREN", .tipo = T::Texto, .etiqueta = "&Referencia:"},
                {.nombre = "KT_TALLA", .tipo = T::Lookup, .etiqueta = "&Talla:", .lookup = "cdsTallas"},
                {.nombre = "KT_COMENTA", .tipo = T::Texto, .etiqueta = "Obser&vaciones:", .maxLength = 40},
            },
        .parametros =
            {
                {.nombre = "Herramienta", .tipo = P::Texto, .control = "TO_CODIGO"},
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "KT_FEC_INI"},
                {.nombre = "Referencia", .tipo = P::Texto, .control = "KT_REFEREN"},
                {.nombre = "Talla", .tipo = P::Texto, .control = "KT_TALLA"},
                {.nombre = "Observaciones", .tipo = P::Texto, .control = "KT_COMENTA"},
            },
        .descripciones =
            {
                {.etiqueta = "Herramienta", .control = "TO_CODIGO", .formato = F::Lookup},
                {.etiqueta = "Fecha", .control = "KT_FEC_INI"},
                {.etiqueta = "Referencia", .control = "KT_REFEREN"},
                {.etiqueta = "Talla", .control = "KT_TALLA"},
                {.etiqueta = "Observaciones", .control = "KT_COMENTA"},
            },
        .chequeos = {{.falla = wrtSinLlave("TO_CODIGO"),
                      .mensaje = "Debe especificarse la herramienta",
                      .control = "TO_CODIGO"}},
        .columnas = {{"CB_CODIGO", "Empleado"},
                     {"PRETTYNAME", "Nombre Completo"},
                     {"TO_CODIGO", "Herramienta"},
                     {"KT_FEC_INI", "Fecha", C::Fecha}},
        .alMostrar =
            [](WizardRecursos &w) {
                // The delivery opens on the tool that is current in the tools catalogue.
                auto *lookup = w.control<VelaKeyLookup>("TO_CODIGO");
                // Null when the context has no lookup function. The catalogue is asked for when
                // the wizard is shown and not when the definition is built, since the definitions
                // are shared and have no wizard of their own.
                VelaLookupDataSet *tools =
                    w.contexto().lookup ? w.contexto().lookup(QStringLiteral("cdsTools")) : nullptr;
                // The catalogue must be open and have rows, because its current record is read
                // next. A key that is already in the control is respected, so showing the wizard
                // again does not replace the user's choice.
                if (lookup != nullptr && tools != nullptr && tools->isActive() && tools->recordCount() > 0 &&
                    lookup->llave().isEmpty()) {
                    // lookupKeyField names the key column, so the code does not repeat it. The
                    // value comes from the record that is current at this moment, which need not
                    // be the first one.
                    lookup->setLlave(tools->field(tools->lookupKeyField()).asString());
                }
            },
    });

    // Makes the condition that the check of a filter is ticked. The summaries of processes 71 and
    // 110 use it to leave out the filters that are not in use.
    const auto filtroDe = [](const char *check) {
        return [check](const WizardRecursos &w) { return w.booleano(check); };
    };
    // RGTipo separates a return from a renewal, and a renewal can keep or change the reference.
    // RefReemplazo depends on both radios: habilitaCon ties it to RGTipo, and habilita adds that
    // RGRenovacion is 1. The four filters are a check with its value, or with two dates, and both
    // halves are sent. The reason is required for returns and renewals alike.
    d.push_back({
        .proceso = 71,
        .caption = "Regresar Herramienta",
        .ayuda = 11615,
        .titulo = "Regresar Herramienta",
        .descripcion = "Proceso para regresar herramientas a un grupo de empleados.",
        .advertencia = "Se registrará el regreso de herramienta seleccionada.",
        .arrancador = "RegresarHerramienta",
        .controles =
            {
                {.nombre = "RGTipo",
                 .tipo = T::Radio,
                 .etiqueta = "",
                 .opciones = "&Devolución|&Renovación",
                 .columnas = 2},
                {.nombre = "KT_FEC_FIN",
                 .tipo = T::Fecha,
                 .etiqueta = "Fech&a:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "KT_MOT_FIN", .tipo = T::Lookup, .etiqueta = "&Motivo:", .lookup = "cdsMotTool"},
                {.nombre = "RGRenovacion",
                 .tipo = T::Radio,
                 .etiqueta = "Renovación:",
                 .opciones = "Conservar Referencia|Cambiar Referencia a:",
                 .habilitaCon = "RGTipo"},
                {.nombre = "RefReemplazo",
                 .tipo = T::Texto,
                 .etiqueta = "Referencia nueva:",
                 .habilitaCon = "RGTipo",
                 .habilita = [](const WizardRecursos &w) { return w.entero("RGRenovacion") == 1; }},
                {.nombre = "CBTool", .tipo = T::Check, .etiqueta = "Herramienta:", .grupo = " Filtrar por: "},
                {.nombre = "TO_CODIGO",
                 .tipo = T::Lookup,
                 .etiqueta = "",
                 .grupo = " Filtrar por: ",
                 .habilitaCon = "CBTool",
                 .lookup = "cdsTools"},
                {.nombre = "CBReferencia",
                 .tipo = T::Check,
                 .etiqueta = "Referencia:",
                 .grupo = " Filtrar por: "},
                {.nombre = "KT_REFEREN",
                 .tipo = T::Texto,
                 .etiqueta = "",
                 .grupo = " Filtrar por: ",
                 .habilitaCon = "CBReferencia"},
                {.nombre = "CBTalla", .tipo = T::Check, .etiqueta = "Talla:", .grupo = " Filtrar por: "},
                {.nombre = "KT_TALLA",
                 .tipo = T::Lookup,
                 .etiqueta = "",
                 .grupo = " Filtrar por: ",
                 .habilitaCon = "CBTalla",
                 .lookup = "cdsTallas"},
                {.nombre = "CBFecha",
                 .tipo = T::Check,
                 .etiqueta = "Fecha de Entrega:",
                 .grupo = " Filtrar por: "},
                {.nombre = "FechaIni",
                 .tipo = T::Fecha,
                 .etiqueta = "Del:",
                 .grupo = " Filtrar por: ",
                 .habilitaCon = "CBFecha"},
                {.nombre = "FechaFin",
                 .tipo = T::Fecha,
                 .etiqueta = "a",
                 .grupo = " Filtrar por: ",
                 .fecha = DefaultFecha::FechaDefault,
                 .habilitaCon = "CBFecha"},
            },
        .parametros =
            {
                {.nombre = "FechaDev", .tipo = P::Fecha, .control = "KT_FEC_FIN"},
                {.nombre = "Motivo", .tipo = P::Texto, .control = "KT_MOT_FIN"},
                {.nombre = "Reemplazar", .tipo = P::Booleano, .control = "RGTipo", .igualA = 1},
                {.nombre = "ReemplazaRef", .tipo = P::Booleano, .control = "RGRenovacion", .igualA = 1},
                {.nombre = "RefReemplazo", .tipo = P::Texto, .control = "RefReemplazo"},
                {.nombre = "FiltrarTool", .tipo = P::Booleano, .control = "CBTool"},
                {.nombre = "Tool", .tipo = P::Texto, .control = "TO_CODIGO"},
                {.nombre = "FiltrarRef", .tipo = P::Booleano, .control = "CBReferencia"},
                {.nombre = "Referencia", .tipo = P::Texto, .control = "KT_REFEREN"},
                {.nombre = "FiltrarTalla", .tipo = P::Booleano, .control = "CBTalla"},
                {.nombre = "Talla", .tipo = P::Texto, .control = "KT_TALLA"},
                {.nombre = "FiltrarFecha", .tipo = P::Booleano, .control = "CBFecha"},
                {.nombre = "FechaIni", .tipo = P::Fecha, .control = "FechaIni"},
                {.nombre = "FechaFin", .tipo = P::Fecha, .control = "FechaFin"},
            },
        .descripciones =
            {
                {.etiqueta = "Tipo", .control = "RGTipo", .formato = F::Item},
                {.etiqueta = "Fecha", .control = "KT_FEC_FIN"},
                {.etiqueta = "Motivo", .control = "KT_MOT_FIN", .formato = F::Lookup},
                {.etiqueta = "Cambiar referencia a",
                 .control = "RefReemplazo",
                 .cuando =
                     [](const WizardRecursos &w) {
                         // Both radios are tested because RGRenovacion can still hold 1 after
                         // RGTipo has gone back to a return.
                         return w.entero("RGTipo") == 1 && w.entero("RGRenovacion") == 1;
                     }},
                {.etiqueta = "Conservar referencia",
                 .valor = [](const WizardRecursos &) { return OleVariant(true); },
                 .cuando =
                     [](const WizardRecursos &w) {
                         // The other half of a renewal: the line has no control to read, so valor
                         // gives a constant true. With RGTipo at 0 neither of the two reference
                         // lines appears.
                         return w.entero("RGTipo") == 1 && w.entero("RGRenovacion") == 0;
                     }},
                {.etiqueta = "Herramienta",
                 .control = "TO_CODIGO",
                 .formato = F::Lookup,
                 .cuando = filtroDe("CBTool")},
                {.etiqueta = "Referencia", .control = "KT_REFEREN", .cuando = filtroDe("CBReferencia")},
                {.etiqueta = "Talla",
                 .control = "KT_TALLA",
                 .formato = F::Lookup,
                 .cuando = filtroDe("CBTalla")},
                {.etiqueta = "Inicio", .control = "FechaIni", .cuando = filtroDe("CBFecha")},
                {.etiqueta = "Fin", .control = "FechaFin", .cuando = filtroDe("CBFecha")},
            },
        .chequeos =
            {
                {.falla = wrtSinLlave("KT_MOT_FIN"),
                 .mensaje = "Debe Especificarse el Motivo de Devolución",
                 .control = "KT_MOT_FIN"},
                {.falla = wrtMarcadoSinTexto("CBTool", "TO_CODIGO"),
                 .mensaje = "¡ Debe Especificarse la Herramienta !",
                 .control = "TO_CODIGO"},
                {.falla = wrtMarcadoSinTexto("CBReferencia", "KT_REFEREN"),
                 .mensaje = "¡ Debe Especificarse la Referencia !",
                 .control = "KT_REFEREN"},
                {.falla = wrtMarcadoSinTexto("CBTalla", "KT_TALLA"),
                 .mensaje = "¡ Debe Especificarse la Talla !",
                 .control = "KT_TALLA"},
                {.falla =
                     [](const WizardRecursos &w) {
                         // The range is compared while its filter is ticked, and the same day at
                         // both ends is accepted. With the filter off, an inverted range does not
                         // matter and does not stop the user.
                         return w.booleano("CBFecha") &&
                                w.fecha("FechaIni").days() > w.fecha("FechaFin").days();
                     },
                 .mensaje = "¡ La Fecha Final debe ser Mayor o Igual que la Inicial !",
                 .control = "FechaFin"},
            },
        .gridCaption = "Seleccione Las Herramientas Deseadas",
        .columnas = {{"CB_CODIGO", "Empleado"},
                     {"PRETTYNAME", "Nombre Completo"},
                     {"TO_CODIGO", "Herramienta"},
                     {"KT_FEC_INI", "Fecha", C::Fecha},
                     {"KT_REFEREN", "Referencia"},
                     {"KT_TALLA", "Talla"}},
        .alCrear =
            [](WizardRecursos &w) {
                // The final date has a default in the definition and this one does not. Such an
                // early start makes the filter wide: ticking it without touching the dates covers
                // deliveries from 1990 up to the default date.
                w.control<VelaFecha>("FechaIni")->setValue(DateTime::encodeDate(1990, 1, 1));
            },
        .alMostrar =
            [](WizardRecursos &w) {
                // The return opens on the current reason of the reasons table.
                auto *lookup = w.control<VelaKeyLookup>("KT_MOT_FIN");
                // Follows the same rule as the tool in process 70, here with the table of reasons;
                // null when the context has no lookup function.
                VelaLookupDataSet *motivos =
                    w.contexto().lookup ? w.contexto().lookup(QStringLiteral("cdsMotTool")) : nullptr;
                // A check requires the reason, so proposing one spares the user a step. With a
                // closed or empty table the control stays blank, and the check then holds the user
                // until a reason is given. A reason chosen before is not replaced.
                if (lookup != nullptr && motivos != nullptr && motivos->isActive() &&
                    motivos->recordCount() > 0 && lookup->llave().isEmpty()) {
                    lookup->setLlave(motivos->field(motivos->lookupKeyField()).asString());
                }
            },
    });

    // This condition and the next decide which controls are visible. They are exact opposites of
    // one setting, so one group is shown and the other is hidden, never both.
    const auto habiles = [](const WizardRecursos &w) { return w.globalBooleano(kWrtPermisoDiasHabiles); };
    const auto naturales = [](const WizardRecursos &w) { return !w.globalBooleano(kWrtPermisoDiasHabiles); };
    // With setting 305 off the page shows Dias and the computed FechaFin; with it on it shows
    // rbModo, DiasHab and FechaReg. The parameter FechaFin is read from FechaReg and not from the
    // control of its own name, which is just a text. The day counts accept values down to -999, so
    // zero or less can be typed and is left for the checks. The columns for the dates and days
    // also carry the number of the setting.
    d.push_back({
        .proceso = 80,
        .caption = "Permisos Globales",
        .ayuda = 10175,
        .titulo = "Permisos Globales",
        .descripcion = "Proceso que registra permisos a un grupo de empleados en un rango de fechas.",
        .advertencia = "Al ejecutar el proceso se crearán los registros a los empleados indicados.",
        .arrancador = "PermisoGlobal",
        .controles =
            {
                {.nombre = "FechaIni",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha Inicio:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "Dias",
                 .tipo = T::Entero,
                 .etiqueta = "&Días:",
                 .entero = 1,
                 .minimo = -999,
                 .maximo = 9999,
                 .visible = naturales},
                {.nombre = "FechaFin", .tipo = T::Texto, .etiqueta = "Regresa:", .visible = naturales},
                {.nombre = "rbModo",
                 .tipo = T::Radio,
                 .etiqueta = "",
                 .grupo = nullptr,
                 .opciones = "&Días:|Regresa:",
                 .visible = habiles},
                {.nombre = "DiasHab",
                 .tipo = T::Entero,
                 .etiqueta = "Días:",
                 .entero = 1,
                 .habilitaCon = "rbModo",
                 .habilitaValor = 0,
                 .minimo = -999,
                 .maximo = 9999,
                 .visible = habiles},
                {.nombre = "FechaReg",
                 .tipo = T::Fecha,
                 .etiqueta = "Regresa:",
                 .habilitaCon = "rbModo",
                 .visible = habiles},
                {.nombre = "Clase",
                 .tipo = T::Combo,
                 .etiqueta = "C&lase:",
                 .lista = ListasFijas::lfTipoPermiso},
                {.nombre = "TipoPermiso",
                 .tipo = T::Lookup,
                 .etiqueta = "&Tipo:",
                 .lookup = "cdsIncidencias"},
                {.nombre = "Referencia", .tipo = T::Texto, .etiqueta = "Referenc&ia:", .maxLength = 8},
                {.nombre = "Observaciones", .tipo = T::Texto, .etiqueta = "&Observaciones:", .maxLength = 40},
                {.nombre = "lAjustarFechas",
                 .tipo = T::Check,
                 .etiqueta = "Ajustar Fechas En &Empalmes:",
                 .entero = 1},
            },
        .parametros =
            {
                {.nombre = "FechaIni", .tipo = P::Fecha, .control = "FechaIni"},
                {.nombre = "Dias",
                 .tipo = P::Entero,
                 .valor = [](const WizardRecursos &w) { return OleVariant(wrtDiasPermiso(w)); }},
                {.nombre = "FechaFin",
                 .tipo = P::Fecha,
                 .control = "FechaReg",
                 .cuando = wrtFechaRegresoAplica},
                {.nombre = "Clase", .tipo = P::Entero, .control = "Clase"},
                {.nombre = "TipoPermiso", .tipo = P::Texto, .control = "TipoPermiso"},
                {.nombre = "Referencia", .tipo = P::Texto, .control = "Referencia"},
                {.nombre = "Observaciones", .tipo = P::Texto, .control = "Observaciones"},
                {.nombre = "AjustarFechas", .tipo = P::Booleano, .control = "lAjustarFechas"},
                {.nombre = "PermisoDiasHabiles",
                 .tipo = P::Booleano,
                 .valor =
                     [](const WizardRecursos &w) {
                         // Sent as a flag of its own, so that a reader of Dias can tell working
                         // days from calendar days.
                         return OleVariant(w.globalBooleano(kWrtPermisoDiasHabiles));
                     }},
                {.nombre = "EnviaFechaRegreso",
                 .tipo = P::Booleano,
                 .valor = [](const WizardRecursos &w) { return OleVariant(wrtFechaRegresoAplica(w)); }},
            },
        .descripciones =
            {
                {.etiqueta = "Inicio", .control = "FechaIni"},
                {.etiqueta = "Dias",
                 .valor = [](const WizardRecursos &w) { return OleVariant(wrtDiasPermiso(w)); }},
                {.etiqueta = "Fin", .control = "FechaReg", .cuando = wrtFechaRegresoAplica},
                {.etiqueta = "Clase", .control = "Clase", .formato = F::Item},
                {.etiqueta = "Tipo", .control = "TipoPermiso", .formato = F::Lookup},
                {.etiqueta = "Referencia", .control = "Referencia"},
                {.etiqueta = "Observaciones", .control = "Observaciones"},
                {.etiqueta = "¿Ajustar Fechas?", .control = "lAjustarFechas"},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // Tested when days are the chosen way; with rbModo at 1 the return date
                         // counts and the days are not looked at. A value of 1 passes and 0 is
                         // refused.
                         return w.globalBooleano(kWrtPermisoDiasHabiles) && w.entero("rbModo") == 0 &&
                                w.entero("DiasHab") <= 0;
                     },
                 .mensaje = "¡ Días de Permiso debe ser mayor que cero !",
                 .control = "DiasHab",
                 .continua = true},
                {.falla =
                     [](const WizardRecursos &w) {
                         // The counterpart for calendar days. The setting has one value for the
                         // whole wizard, so at most one of the two checks on the days can fail.
                         return !w.globalBooleano(kWrtPermisoDiasHabiles) && w.entero("Dias") <= 0;
                     },
                 .mensaje = "¡ Días de Permiso debe ser mayor que cero !",
                 .control = "Dias",
                 .continua = true},
                {.falla = wrtSinLlave("TipoPermiso"),
                 .mensaje = "¡ No se ha especificado un tipo de Permiso !",
                 .control = "TipoPermiso"},
            },
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"PM_FEC_INI", "Fecha Inicio", C::Fecha, kWrtPermisoDiasHabiles},
                     {"PM_DIAS", "Días", C::Texto, kWrtPermisoDiasHabiles},
                     {"PM_FEC_FIN", "Regresa", C::Fecha, kWrtPermisoDiasHabiles}},
        .alCrear = wrtCreaPermisoGlobal,
        .alMostrar = [](WizardRecursos &w) { wrtFiltraTiposPermiso(w); },
    });

    // With rbFechaCierre at 0 the last closing of the employees is meant, and UltimoCierre is
    // true; at 1 the date counts. UnaFecha is sent in both cases, so the boolean has to be read
    // first. The summary shows one of the two, the fixed sentence or the date.
    d.push_back({
        .proceso = 99,
        .caption = "Cancelar cierre de vacaciones",
        .ayuda = 10020510,
        .titulo = "Cancelar cierre de vacaciones",
        .descripcion =
            "Este proceso cancela los movimientos de tipo Cierre que se realizaron en el período que "
            "se indique.",
        .advertencia = "Este proceso cancelará los movimientos de tipo Cierre de los empleados indicados.",
        .arrancador = "CancelarCierreVacaciones",
        .controles =
            {
                {.nombre = "rbFechaCierre",
                 .tipo = T::Radio,
                 .etiqueta = " Fecha de cierre: ",
                 .opciones = "&Ultimo cierre de cada empleado|&A esta fecha:"},
                {.nombre = "zFechaCierre",
                 .tipo = T::Fecha,
                 .etiqueta = "Fecha:",
                 .fecha = DefaultFecha::FechaDefault,
                 .habilitaCon = "rbFechaCierre"},
                {.nombre = "zcbModificacion",
                 .tipo = T::Combo,
                 .etiqueta = "Cancelar modificación:",
                 .lista = ListasFijas::lfCancelaMod},
            },
        .parametros =
            {
                {.nombre = "UltimoCierre", .tipo = P::Booleano, .control = "rbFechaCierre", .igualA = 0},
                {.nombre = "UnaFecha", .tipo = P::Fecha, .control = "zFechaCierre"},
                {.nombre = "TipoModificacion", .tipo = P::Entero, .control = "zcbModificacion"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha de cierre",
                 .valor =
                     wrtTextoOValor("rbFechaCierre", 0, "Ultimo cierre de cada empleado", "zFechaCierre")},
                {.etiqueta = "Cancelar modificación", .control = "zcbModificacion", .formato = F::Item},
            },
        .gridCaption = "Seleccione los cierres de vacaciones a cancelar",
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"VA_FEC_INI", "Fecha", C::Fecha},
                     {"VA_D_GOZO", "Derecho Gozo", C::Moneda},
                     {"VA_D_PAGO", "Derecho Pago", C::Moneda},
                     {"VA_D_PRIMA", "Derecho prima vac.", C::Moneda}},
    });

    // Class, type and reference are optional filters: a check enables its value, and both are
    // sent. The summary lists the ticked filters through filtroDe, and the checks ask for a value
    // in those alone. The lookup of types uses the TB_INCIDEN = 4 part of the filter in
    // wrtFiltraTiposPermiso, without the part about the class.
    d.push_back({
        .proceso = 110,
        .caption = "Cancelar Permisos Globales",
        .ayuda = 221000,
        .titulo = "Cancelar Permisos Globales",
        .descripcion = "Proceso que cancela los permisos a empleados que se les registro el proceso global.",
        .advertencia =
            "Al ejecutar el proceso se eliminará del expediente de los empleados seleccionados los "
            "permisos especificados.",
        .arrancador = "CancelarPermisosGlobales",
        .controles =
            {
                {.nombre = "Fecha",
                 .tipo = T::Fecha,
                 .etiqueta = "&Fecha de Referencia:",
                 .fecha = DefaultFecha::FechaDefault},
                {.nombre = "TipoFecha",
                 .tipo = T::Combo,
                 .etiqueta = "&Tipo de Fecha:",
                 .lista = ListasFijas::lfTipoKarFecha},
                {.nombre = "TipoMovimiento",
                 .tipo = T::Combo,
                 .etiqueta = "Cancelar &Modificación:",
                 .lista = ListasFijas::lfCancelaMod},
                {.nombre = "PorClase", .tipo = T::Check, .etiqueta = "C&lase:", .grupo = "Filtrar por"},
                {.nombre = "PM_CLASIFI",
                 .tipo = T::Combo,
                 .etiqueta = "",
                 .grupo = "Filtrar por",
                 .lista = ListasFijas::lfTipoPermiso,
                 .habilitaCon = "PorClase"},
                {.nombre = "PorTipo", .tipo = T::Check, .etiqueta = "T&ipo:", .grupo = "Filtrar por"},
                {.nombre = "PM_TIPO",
                 .tipo = T::Lookup,
                 .etiqueta = "",
                 .grupo = "Filtrar por",
                 .habilitaCon = "PorTipo",
                 .lookup = "cdsIncidencias",
                 .filtroLookup = "TB_INCIDEN = 4"},
                {.nombre = "PorReferencia",
                 .tipo = T::Check,
                 .etiqueta = "&Referencia:",
                 .grupo = "Filtrar por"},
                {.nombre = "PM_NUMERO",
                 .tipo = T::Texto,
                 .etiqueta = "",
                 .grupo = "Filtrar por",
                 .habilitaCon = "PorReferencia",
                 .maxLength = 8},
            },
        .parametros =
            {
                {.nombre = "Fecha", .tipo = P::Fecha, .control = "Fecha"},
                {.nombre = "TipoFecha", .tipo = P::Entero, .control = "TipoFecha"},
                {.nombre = "TipoMovimiento", .tipo = P::Entero, .control = "TipoMovimiento"},
                {.nombre = "FiltrarClase", .tipo = P::Booleano, .control = "PorClase"},
                {.nombre = "Clase", .tipo = P::Entero, .control = "PM_CLASIFI"},
                {.nombre = "FiltrarTipo", .tipo = P::Booleano, .control = "PorTipo"},
                {.nombre = "Tipo", .tipo = P::Texto, .control = "PM_TIPO"},
                {.nombre = "FiltrarRef", .tipo = P::Booleano, .control = "PorReferencia"},
                {.nombre = "Referencia", .tipo = P::Texto, .control = "PM_NUMERO"},
            },
        .descripciones =
            {
                {.etiqueta = "Fecha", .control = "Fecha"},
                {.etiqueta = "Tipo de fecha", .control = "TipoFecha", .formato = F::Item},
                {.etiqueta = "Cancelar modificación", .control = "TipoMovimiento", .formato = F::Item},
                {.etiqueta = "Clase",
                 .control = "PM_CLASIFI",
                 .formato = F::Item,
                 .cuando = filtroDe("PorClase")},
                {.etiqueta = "Tipo",
                 .control = "PM_TIPO",
                 .formato = F::Lookup,
                 .cuando = filtroDe("PorTipo")},
                {.etiqueta = "Referencia", .control = "PM_NUMERO", .cuando = filtroDe("PorReferencia")},
            },
        .chequeos =
            {
                {.falla =
                     [](const WizardRecursos &w) {
                         // The class is a number, so a missing choice shows as a negative value
                         // and not as an empty text. Class 0 passes.
                         return w.booleano("PorClase") && w.entero("PM_CLASIFI") < 0;
                     },
                 .mensaje = "Debe especificarse la clase de permiso",
                 .control = "PM_CLASIFI"},
                {.falla = wrtMarcadoSinTexto("PorTipo", "PM_TIPO"),
                 .mensaje = "Debe especificarse el tipo de permiso",
                 .control = "PM_TIPO"},
                {.falla = wrtMarcadoSinTexto("PorReferencia", "PM_NUMERO"),
                 .mensaje = "Debe especificarse la referencia",
                 .control = "PM_NUMERO"},
            },
        .gridCaption = "Seleccione los empleados deseados",
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"PM_FEC_INI", "Fecha inicio", C::Fecha},
                     {"PM_DIAS", "Días"},
                     {"PM_CLASIFI", "Clase"},
                     {"PM_TIPO", "Tipo"},
                     {"PM_NUMERO", "Referencia"},
                     {"PM_CAPTURA", "Fecha captura", C::Fecha},
                     {"US_CODIGO", "Usuario"}},
    });

    // The smallest definition of the table: one date, one parameter and one summary line, with no
    // checks. The control is called FechaRef while the parameter is Fecha.
    d.push_back({
        .proceso = 112,
        .caption = "Recalcular Saldos de Vacaciones",
        .ayuda = 255000,
        .titulo = "Recalcular saldos de vacaciones",
        .descripcion = "Este proceso elimina todos los cierres de vacaciones y los vuelve a generar, lo cual "
                       "sirve para corregir errores de años atrás.",
        .advertencia = "Se recalcularán los saldos de vacaciones.",
        .arrancador = "RecalculaSaldosVaca",
        .controles = {{.nombre = "FechaRef",
                       .tipo = T::Fecha,
                       .etiqueta = "&Fecha de referencia:",
                       .fecha = DefaultFecha::FechaDefault}},
        .parametros = {{.nombre = "Fecha", .tipo = P::Fecha, .control = "FechaRef"}},
        .descripciones = {{.etiqueta = "Fecha de Referencia", .control = "FechaRef"}},
        .gridCaption = "Seleccione los Empleados a Recalcular Saldos de Vacaciones",
        .columnas = {{"CB_CODIGO", "Código"},
                     {"PRETTYNAME", "Nombre"},
                     {"CB_FEC_ANT", "Fecha antigüedad", C::Fecha}},
    });
    return d;
}

} // namespace

// Returns a reference to one static list, which is const and does not change once built. Pointers
// into it therefore stay valid for the rest of the run, and definicionWizardRecursos relies on
// that.
const std::vector<DefinicionWizardRecursos> &definicionesWizardRecursos()
{
    // Built on the first call and kept. The language makes the initialisation of a static local
    // happen once, even if several threads arrive together, so no further guard is needed.
    static const std::vector<DefinicionWizardRecursos> definiciones = [] {
        // The definitions of this table come first and the other families follow in the order of
        // the loops. That order decides which definition is found when two share a process number.
        std::vector<DefinicionWizardRecursos> todas = wrtDefiniciones();
        // The loop keeps the returned temporary vector alive until it ends. Its elements are about
        // to be thrown away, so they are moved, which avoids copying long lists of controls, texts
        // and functions.
        for (DefinicionWizardRecursos &d : definicionesWizardImportacion()) {
            todas.push_back(std::move(d));
        }
        for (DefinicionWizardRecursos &d : definicionesWizardEmpleados()) {
            todas.push_back(std::move(d));
        }
        for (DefinicionWizardRecursos &d : definicionesWizardSgm()) {
            todas.push_back(std::move(d));
        }
        for (DefinicionWizardRecursos &d : definicionesWizardCapacitacion()) {
            todas.push_back(std::move(d));
        }
        for (DefinicionWizardRecursos &d : definicionesWizardEnrolamiento()) {
            todas.push_back(std::move(d));
        }
        return todas;
    }();
    return definiciones;
}

// Finds the definition of a process number: 7 gives the kardex import. A number without a wizard
// gives null, so the caller has to test the result before using it.
const DefinicionWizardRecursos *definicionWizardRecursos(int proceso)
{
    // Walks the list from the start and stops at the first match. The loop variable has to be a
    // reference, because the address handed back must be that of the stored element and not of a
    // copy that ends with the loop.
    for (const DefinicionWizardRecursos &d : definicionesWizardRecursos()) {
        if (d.proceso == proceso) {
            return &d;
        }
    }
    return nullptr;
}

} // namespace cardo
