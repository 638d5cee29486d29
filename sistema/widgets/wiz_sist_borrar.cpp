/*
 * Builds the wizards that collect options for deleting, closing or exporting records and start the
 * matching process. The constructors lay out the pages and, where input must be checked, install a
 * before-move hook that vetoes a step through canMove. cargaParametros copies the controls into
 * the process parameters and into readable descriptions, and ejecutarWizard passes the parameters
 * to a launcher chosen by name, or to a callback for the export. ContextoBorrar supplies dates,
 * lookups and other services, several of them optional with a fallback here. Radio buttons are
 * sent as their position in the group, so their order is part of the contract with the processes.
 */
#include "sistema/widgets/wiz_sist_borrar.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_key_lookup.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QToolButton>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

// Gives a wizard its identity: object name, title and help number. The number is stored both as
// the "ayuda" property and through setContextoAyuda, so a change made here reaches both places.
void wsbInicia(CxBaseWizard &w, const char *nombre, const char *caption, int ayuda)
{
    w.setObjectName(QString::fromLatin1(nombre));
    w.setWindowTitle(QString::fromUtf8(caption));
    w.setProperty("ayuda", ayuda);
    setContextoAyuda(&w, ayuda);
}

// Completes the execution page with the common heading and the wizard's own warning. The text
// arrives as UTF-8 bytes and is decoded here.
void wsbTermina(CxBaseWizard &w, const char *advertencia)
{
    w.setEncabezado(w.paginaEjecucion(), QStringLiteral("Presione aplicar para iniciar el proceso"),
                    QString());
    w.advertencia()->setText(QString::fromUtf8(advertencia));
}

// The context can supply the default date; without that callback the current day is used. The
// constructors call this when they build their fields, so a wizard left open keeps the dates it
// started with.
DateTime wsbFecha(const ContextoBorrar &c)
{
    return c.fechaDefault ? c.fechaDefault() : DateTime::fromQDate(QDate::currentDate());
}

VelaFecha *wsbCampoFecha(QWidget *padre, const char *nombre, DateTime valor)
{
    // The parent widget owns the field through Qt's object tree, so callers keep the pointer
    // without deleting it.
    auto *fecha = new VelaFecha(padre);
    fecha->setObjectName(QString::fromLatin1(nombre));
    fecha->setValue(valor);
    return fecha;
}

// A titled group of radio buttons, the first checked.
std::vector<QRadioButton *> wsbOpciones(QGroupBox *grupo, const char *nombre,
                                        std::initializer_list<const char *> textos)
{
    auto *filas = new QVBoxLayout(grupo);
    std::vector<QRadioButton *> opciones;
    int i = 0;
    for (const char *texto : textos) {
        auto *opcion = new QRadioButton(QString::fromUtf8(texto), grupo);
        // Buttons are named by position from 0: the group "Opciones" yields "Opciones0" and
        // "Opciones1". The index matches what wsbElegida returns, so inserting a text in the
        // middle shifts both the names and the codes.
        opcion->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(nombre)).arg(i++));
        filas->addWidget(opcion);
        opciones.push_back(opcion);
    }
    // Checking the first button guarantees a selection from the start, and front() requires that
    // the caller passes at least one text.
    opciones.front()->setChecked(true);
    return opciones;
}

// Turns a radio group into the number sent to the process: the position of the checked button. If
// none is checked it answers 0, the same as the first option, so the result can index any
// non-empty group.
int wsbElegida(const std::vector<QRadioButton *> &opciones)
{
    for (std::size_t i = 0; i < opciones.size(); ++i) {
        if (opciones[i]->isChecked()) {
            return int(i);
        }
    }
    return 0;
}

// Common exit to the process launcher. The name must be one that the launcher knows, and its
// boolean answer is returned unchanged. Without a launcher an Error is thrown instead of returning
// false, which keeps a missing module apart from a process that did not start.
bool wsbArranca(const ContextoBorrar &c, const char *arrancador, const VelaParams &parametros)
{
    if (c.arrancadores == nullptr) {
        throw Error(QStringLiteral("No hay un módulo de procesos"));
    }
    return c.arrancadores->arranca(QString::fromLatin1(arrancador), parametros);
}

} // namespace

// Common base of the wizards that add an employee filter page; it hides the select button for all
// of them.
WizSistBaseFiltro::WizSistBaseFiltro(QWidget *parent)
    : BaseCxWizardFiltro(parent)
{
    seleccionar()->hide();
}

// ---- 63: pending punches ----

WizSistBorrarPoll::WizSistBorrarPoll(ContextoBorrar contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    wsbInicia(*this, "WizSistBorrarPoll", "Borrar POLL Pendientes", 80836);
    setEncabezado(paginaParametros(), QStringLiteral(" Borrar Poll pendientes"),
                  QStringLiteral("Proceso que elimina las tarjetas de reloj pendientes."));
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *registros = new QGroupBox(QStringLiteral(" Registros a borrar "), paginaParametros());
    m_opciones = wsbOpciones(registros, "Opciones", {"Todos los registros", "Filtrar por fechas"});
    columna->addWidget(registros);
    auto *rango = new QGroupBox(QStringLiteral(" Rango de fechas "), paginaParametros());
    auto *forma = new QFormLayout(rango);
    // Both ends start on the same day, so choosing the date filter without touching the fields
    // covers a single day.
    m_inicial = wsbCampoFecha(rango, "FechaInicial", wsbFecha(m_contexto));
    m_final = wsbCampoFecha(rango, "FechaFinal", wsbFecha(m_contexto));
    auto *etiquetaInicial = new QLabel(QStringLiteral("&Inicial:"), rango);
    etiquetaInicial->setBuddy(m_inicial);
    auto *etiquetaFinal = new QLabel(QStringLiteral("&Final:"), rango);
    etiquetaFinal->setBuddy(m_final);
    forma->addRow(etiquetaInicial, m_inicial);
    forma->addRow(etiquetaFinal, m_final);
    // The labels are collected with the fields so that habilita greys out the whole range
    // together.
    m_fechas = {m_inicial, m_final, etiquetaInicial, etiquetaFinal};
    columna->addWidget(rango);
    columna->addStretch(1);
    // Connecting happens after wsbOpciones has already checked the first button, so that initial
    // change goes unseen; the direct call to habilita at the end of the constructor sets the
    // starting state.
    for (QRadioButton *opcion : m_opciones) {
        connect(opcion, &QRadioButton::toggled, this, &WizSistBorrarPoll::habilita);
    }
    wsbTermina(
        *this,
        "Al aplicar el proceso se eliminarán las tarjetas de reloj pendientes en las fechas indicadas.");
    setParametrosControl(m_opciones.front());
    habilita();
}

// The range belongs to option 1, filtering by dates. With option 0, all records, the fields are
// disabled but keep their values.
void WizSistBorrarPoll::habilita()
{
    for (QWidget *w : m_fechas) {
        w->setEnabled(wsbElegida(m_opciones) > 0);
    }
}

void WizSistBorrarPoll::cargaParametros()
{
    const int operacion = wsbElegida(m_opciones);
    VelaParams &p = parameterList();
    // Operacion is 0 for all records and 1 for the date range. The dates are sent in both cases,
    // so the receiving process has to look at Operacion to know whether they apply.
    p.addInteger(QStringLiteral("Operacion"), operacion);
    p.addDate(QStringLiteral("FechaInicial"), m_inicial->value());
    p.addDate(QStringLiteral("FechaFinal"), m_final->value());
    VelaParams &d = descripciones();
    d.addString(QStringLiteral("Registros a borrar"), m_opciones[std::size_t(operacion)]->text());
    // The descriptions mention the dates only when they limit the deletion, so the summary does
    // not suggest a range while all records are going to be removed.
    if (operacion > 0) {
        d.addDate(QStringLiteral("Fecha inicial"), m_inicial->value());
        d.addDate(QStringLiteral("Fecha final"), m_final->value());
    }
}

bool WizSistBorrarPoll::ejecutarWizard()
{
    return wsbArranca(m_contexto, "BorrarPoll", parameterList());
}

// ---- 48: logs ----

WizSistBorrarBitacora::WizSistBorrarBitacora(ContextoBorrar contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    wsbInicia(*this, "WizSistBorrarBitacora", "Borrar Registros de Bitácora", 80837);
    setEncabezado(
        paginaParametros(), QString::fromUtf8("Borrar bitácora"),
        QString::fromUtf8("Proceso que permite seleccionar si se desean eliminar registros de los procesos "
                          "efectuados en Sistema CARDO o si se desean borrar registros individuales de "
                          "bitácora."));
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *depurar = new QGroupBox(QString::fromUtf8(" Depurar bitácora y procesos de"), paginaParametros());
    auto *filas = new QGridLayout(depurar);
    // The proposed limit lies 90 days before the default date: from 31 March 2024 it would be 1
    // January 2024. The arithmetic is done on the calendar date, so the time of day plays no part.
    m_fecha =
        wsbCampoFecha(depurar, "Fecha", DateTime::fromQDate(wsbFecha(m_contexto).toQDate().addDays(-90)));
    filas->addWidget(new QLabel(QStringLiteral("Anteriores a:"), depurar), 0, 0);
    filas->addWidget(m_fecha, 0, 1);
    // Builds one radio button, stores it in the member passed by reference and places it across
    // both columns. The four share the parent group box, which makes them mutually exclusive
    // without a QButtonGroup.
    const auto opcion = [&](QRadioButton *&boton, const char *nombre, const char *texto, const char *ayuda,
                            int fila) {
        boton = new QRadioButton(QString::fromUtf8(texto), depurar);
        boton->setObjectName(QString::fromLatin1(nombre));
        boton->setToolTip(QString::fromUtf8(ayuda));
        filas->addWidget(boton, fila, 0, 1, 2);
        // clicked reports user action and not setChecked(), so the initial selection made below
        // does not reach habilita; the constructor calls it explicitly once the controls it
        // touches exist.
        connect(boton, &QRadioButton::clicked, this, &WizSistBorrarBitacora::habilita);
    };
    opcion(m_empresa, "RB_Empresa", "Bitácora de la Empresa",
           "Borra los registros de Bitácora y Procesos (  DATOS. BITACORA y DATOS.PROCESO)", 1);
    opcion(m_sistema, "RB_Sistema", "Bitácora y Procesos de Sistema",
           "Borra los registros de Bitácora y Procesos ( COMPARTE.BITACORA y COMPARTE.PROCESO )", 2);
    opcion(m_kiosco, "RB_Kiosco", "Bitácora de Kiosco", "Borra los registros de Bitácora  (COMPARTE.KIOSCO)",
           3);
    opcion(m_cafeteria, "RB_Cafeteria", "Bitácora de Cafetería",
           "Borra los registros de Cafetería ( COMPARTE.BIT_CAFE)", 4);
    m_empresa->setChecked(true);
    columna->addWidget(depurar);
    m_registros = new QGroupBox(QString::fromUtf8(" Registros de Bitácora "), paginaParametros());
    auto *filasRegistros = new QHBoxLayout(m_registros);
    // These two have their own group box as parent, so choosing between processes and individual
    // records does not clear the kind of log chosen above.
    m_procesos = new QRadioButton(QStringLiteral("Procesos"), m_registros);
    m_procesos->setObjectName(QStringLiteral("RB_Procesos"));
    m_procesos->setChecked(true);
    m_individuales = new QRadioButton(QStringLiteral("Individuales"), m_registros);
    m_individuales->setObjectName(QStringLiteral("RB_Individuales"));
    filasRegistros->addWidget(m_procesos);
    filasRegistros->addWidget(m_individuales);
    columna->addWidget(m_registros);
    columna->addStretch(1);

    // This page is shown for the company and system logs alone; antesDeMover jumps over it for the
    // other two.
    m_paginaLista = new QWidget(this);
    m_paginaLista->setObjectName(QStringLiteral("Lista"));
    auto *columnaLista = new QVBoxLayout(m_paginaLista);
    m_grupoLista = new QGroupBox(m_paginaLista);
    m_grupoLista->setObjectName(QStringLiteral("gbProcesos"));
    auto *filasLista = new QVBoxLayout(m_grupoLista);
    m_lista = new QListWidget(m_grupoLista);
    m_lista->setObjectName(QStringLiteral("chProcesos"));
    filasLista->addWidget(m_lista);
    m_prende = new QPushButton(QStringLiteral("Todos"), m_grupoLista);
    m_prende->setObjectName(QStringLiteral("PrendeBtn"));
    m_prende->setToolTip(QStringLiteral("Selecciona todos"));
    filasLista->addWidget(m_prende, 0, Qt::AlignLeft);
    columnaLista->addWidget(m_grupoLista);
    // The button only ticks. It leaves ticked rows as they are and offers no way to clear them all
    // at once.
    connect(m_prende, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_lista->count(); ++i) {
            m_lista->item(i)->setCheckState(Qt::Checked);
        }
    });
    agregaPagina(m_paginaLista, QStringLiteral("Lista de Procesos"),
                 QStringLiteral("Seleccione los parámetros de la Lista de Procesos."));
    wizard().setSaltoEspecial(true);
    // The hook receives the destination by reference as well as the permission to move, because
    // this wizard's route depends on the options and not just on the page order.
    wizard().setBeforeMove([this](int &pagina, bool &canMove) { antesDeMover(pagina, canMove); });
    wsbTermina(*this, "Al aplicar el proceso se borrarán el tipo de registros indicados en los parámetros.");
    setParametrosControl(m_fecha);
    habilita();
}

// Processes and individual records are a distinction of the company log, so the group is disabled
// for the others. The buttons keep their checked state while disabled, which cargaParametros
// allows for in the descriptions.
void WizSistBorrarBitacora::habilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_registros, m_procesos, m_individuales}) {
        w->setEnabled(m_empresa->isChecked());
    }
}

// Validates the page being left and picks the next one. Leaving canMove untouched allows the move;
// errorEnControl provides the value when a check fails, and the method then returns before
// changing the route.
void WizSistBorrarBitacora::antesDeMover(int &pagina, bool &canMove)
{
    QWidget *actual = wizardControl()->currentWidget();
    const int indiceLista = wizardControl()->indexOf(m_paginaLista);
    const int indiceEjecucion = wizardControl()->indexOf(paginaEjecucion());
    // Moving back goes straight to the parameters page from wherever the user is, so a kiosk or
    // cafeteria run does not pass through a list it skipped on the way forward.
    if (!wizard().adelante()) {
        pagina = wizardControl()->indexOf(paginaParametros());
        return;
    }
    if (actual == paginaParametros()) {
        if (m_empresa->isChecked() && !m_procesos->isChecked() && !m_individuales->isChecked()) {
            canMove = errorEnControl(QString::fromUtf8("¡ Debe especificarse al menos un tipo de Bitácora !"),
                                     m_registros);
            return;
        }
        // Just the calendar dates are compared. The default date itself is accepted and the day
        // after it is refused.
        if (m_fecha->value().toQDate() > wsbFecha(m_contexto).toQDate()) {
            canMove = errorEnControl(
                QString::fromUtf8("¡ Fecha debe ser menor o igual a la fecha del Sistema !"), m_fecha);
            return;
        }
        pagina = m_kiosco->isChecked() || m_cafeteria->isChecked() ? indiceEjecucion : indiceLista;
        // Going forward from the parameters rebuilds the list every time, because another kind of
        // log may have been chosen since. Ticks from an earlier visit are lost as a consequence.
        m_rehacer = true;
        if (pagina == indiceLista) {
            preparaLista();
        }
    } else if (actual == m_paginaLista) {
        // An empty string can only mean that nothing is ticked, since each ticked row contributes
        // at least one digit.
        if (marcados().isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8("¡ Debe escoger al menos un elemento de la Lista !"),
                                     m_grupoLista);
            return;
        }
        pagina = indiceEjecucion;
    }
}

// Fills the list page with the fixed list that suits the chosen log. It starts from the system
// classes and replaces them when the company log is selected, where processes and individual
// records have different lists.
void WizSistBorrarBitacora::preparaLista()
{
    ListasFijas lista = ListasFijas::lfClaseSistBitacora;
    QString titulo = QString::fromUtf8(" Bitácoras de Sistema ");
    if (m_empresa->isChecked()) {
        lista = m_procesos->isChecked() ? ListasFijas::lfProcesos : ListasFijas::lfClaseBitacora;
        titulo = m_procesos->isChecked() ? QStringLiteral(" Procesos a Borrar ( Empresa Activa ) ")
                                         : QStringLiteral(" Individuales a Borrar ( Empresa Activa ) ");
    }
    m_grupoLista->setTitle(titulo);
    if (m_rehacer) {
        QStringList textos;
        llenaListaFija(lista, textos);
        m_lista->clear();
        // An empty list is reported but the page is still shown. The user cannot go further from
        // it, because antesDeMover demands at least one ticked row.
        if (textos.isEmpty()) {
            dialogoError(windowTitle(), QStringLiteral("Error al preparar la Lista"), 0);
        }
        for (const QString &texto : textos) {
            // Passing the list as parent both appends the item and gives the list its ownership,
            // so the clear() above is what deletes the previous items.
            auto *item = new QListWidgetItem(texto, m_lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Setting a check state is what makes the box appear; the checkable flag alone does
            // not draw it.
            item->setCheckState(Qt::Unchecked);
        }
        m_rehacer = false;
    }
}

// Returns the ticked rows as positions joined by commas: ticking the first, third and sixth gives
// "0,2,5". The positions stand for entries of the fixed list, so sorting or filtering the widget
// would change what gets deleted.
QString WizSistBorrarBitacora::marcados() const
{
    QStringList codigos;
    for (int i = 0; i < m_lista->count(); ++i) {
        if (m_lista->item(i)->checkState() == Qt::Checked) {
            codigos << QString::number(i);
        }
    }
    return codigos.join(u',');
}

void WizSistBorrarBitacora::cargaParametros()
{
    const bool conLista = m_empresa->isChecked() || m_sistema->isChecked();
    // Ticks may remain from an earlier visit to the list page. For kiosk and cafeteria they are
    // ignored and an empty list is sent.
    const QString lista = conLista ? marcados() : QString();
    VelaParams &p = parameterList();
    p.addBoolean(QStringLiteral("Procesos"), m_procesos->isChecked());
    p.addBoolean(QStringLiteral("Individuales"), m_individuales->isChecked());
    p.addBoolean(QStringLiteral("Empresa"), m_empresa->isChecked());
    p.addBoolean(QStringLiteral("Sistema"), m_sistema->isChecked());
    p.addBoolean(QStringLiteral("Kiosco"), m_kiosco->isChecked());
    p.addBoolean(QStringLiteral("Cafeteria"), m_cafeteria->isChecked());
    p.addDate(QStringLiteral("Fecha"), m_fecha->value());
    p.addString(QStringLiteral("Lista"), lista);
    VelaParams &d = descripciones();
    // The descriptions are emptied first because "Lista" is added conditionally. Without this, an
    // entry from a previous pass with the company log could survive after changing to the kiosk
    // log.
    d = VelaParams();
    d.addBoolean(QString::fromUtf8("Bitácora de la Empresa"), m_empresa->isChecked());
    // In the descriptions, processes and individual records count only together with the company
    // log, while the parameters above carry the raw state of the buttons.
    d.addBoolean(QStringLiteral("Procesos"), m_empresa->isChecked() && m_procesos->isChecked());
    d.addBoolean(QStringLiteral("Individuales"), m_empresa->isChecked() && m_individuales->isChecked());
    d.addBoolean(QString::fromUtf8("Bitácora y Procesos Sistema"), m_sistema->isChecked());
    d.addBoolean(QString::fromUtf8("Bitácora de Kiosco"), m_kiosco->isChecked());
    d.addBoolean(QString::fromUtf8("Bitácora de Cafetería"), m_cafeteria->isChecked());
    d.addDate(QStringLiteral("Fecha"), m_fecha->value());
    if (conLista) {
        d.addString(QStringLiteral("Lista"), lista);
    }
}

bool WizSistBorrarBitacora::ejecutarWizard()
{
    return wsbArranca(m_contexto, "BorrarBitacora", parameterList());
}

// ---- 47: attendance cards ----

WizSistBorrarTarjetas::WizSistBorrarTarjetas(ContextoBorrar contexto, QWidget *parent)
    : WizSistBaseFiltro(parent)
    , m_contexto(std::move(contexto))
{
    wsbInicia(*this, "WizSistBorrarTarjetas", "Borrar Tarjetas", 80834);
    setEncabezado(paginaParametros(), QStringLiteral(" Borrar tarjetas"),
                  QStringLiteral("Proceso que elimina las tarjetas de asistencia del periodo a indicar."));
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *datos = new QGroupBox(QStringLiteral(" Datos a Borrar "), paginaParametros());
    // The positions become Operacion: 0 for the whole card, 1 for the entries and 2 for the exits.
    // Position 0 also decides whether the punch kinds can be chosen.
    m_tipo = wsbOpciones(datos, "iTipo", {"Toda la Tarjeta", "Solo las Entradas", "Solo las Salidas"});
    columna->addWidget(datos);
    auto *periodo = new QGroupBox(QStringLiteral(" Periodo "), paginaParametros());
    auto *forma = new QFormLayout(periodo);
    m_inicial = wsbCampoFecha(periodo, "dInicial", wsbFecha(m_contexto));
    m_final = wsbCampoFecha(periodo, "dFinal", wsbFecha(m_contexto));
    forma->addRow(QStringLiteral("Fecha &Inicial:"), m_inicial);
    forma->addRow(QStringLiteral("Fecha &Final:"), m_final);
    columna->addWidget(periodo);
    m_grupoChecadas = new QGroupBox(QStringLiteral(" Tipos de checadas "), paginaParametros());
    m_grupoChecadas->setObjectName(QStringLiteral("GRTiposChecadas"));
    m_checadas =
        wsbOpciones(m_grupoChecadas, "GRTiposChecadas",
                    {"Todas (Default)", "Checadas de reloj", "Checadas automáticas", "Checadas manuales"});
    columna->addWidget(m_grupoChecadas);
    columna->addStretch(1);
    // Punch kinds make sense only when part of the card is deleted. The lambda captures just the
    // wizard pointer, so the copies held by the connections remain valid after the constructor
    // ends.
    const auto habilita = [this] { m_grupoChecadas->setEnabled(wsbElegida(m_tipo) != 0); };
    for (QRadioButton *opcion : m_tipo) {
        connect(opcion, &QRadioButton::toggled, this, habilita);
    }
    habilita();
    wsbTermina(
        *this,
        "Al aplicar este proceso se borrarán todas las tarjetas de asistencia de las fechas indicadas.");
    setParametrosControl(m_tipo.front());
}

// While the punch kinds are disabled (the whole card goes) the kind sent is 0, whatever the
// group last showed.
void WizSistBorrarTarjetas::cargaParametros()
{
    // The base class loads its own filter parameters first, and this wizard's values are added to
    // the same set.
    WizSistBaseFiltro::cargaParametros();
    const int operacion = wsbElegida(m_tipo);
    // isEnabled() depends on the group and its ancestors, not on visibility, so the test also
    // works while another page is showing. With exits selected and the fourth kind checked the
    // values sent are Operacion 2 and TipoChecada 3.
    const int checada = m_grupoChecadas->isEnabled() ? wsbElegida(m_checadas) : 0;
    VelaParams &p = parameterList();
    p.addDate(QStringLiteral("FechaInicial"), m_inicial->value());
    p.addDate(QStringLiteral("FechaFinal"), m_final->value());
    p.addInteger(QStringLiteral("Operacion"), operacion);
    p.addInteger(QStringLiteral("TipoChecada"), checada);
    VelaParams &d = descripciones();
    d.addDate(QStringLiteral("Fecha inicial"), m_inicial->value());
    d.addDate(QStringLiteral("Fecha final"), m_final->value());
    d.addString(QStringLiteral("Datos a borrar"), m_tipo[std::size_t(operacion)]->text());
    // The text is looked up with the number actually sent, so a disabled group is described by its
    // first option and not by the button still checked in it.
    d.addString(QStringLiteral("Tipos de checadas"), m_checadas[std::size_t(checada)]->text());
}

bool WizSistBorrarTarjetas::ejecutarWizard()
{
    return wsbArranca(m_contexto, "BorrarTarjetas", parameterList());
}

// ---- 56 and 195: payrolls ----

WizSistBorrarNominas::WizSistBorrarNominas(int proceso, ContextoBorrar contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_proceso(proceso)
    , m_contexto(std::move(contexto))
{
    // Process 56 deletes payrolls and any other number takes the unstamping texts, but
    // cargaParametros adds its extra parameter for 195 alone. The constructor therefore expects
    // one of those two numbers.
    const bool borra = proceso == 56;
    if (borra) {
        wsbInicia(*this, "WizSISTBorrarNominas", "Borrar Nóminas", 80833);
        setEncabezado(paginaParametros(), QString::fromUtf8(" Borrar nóminas"),
                      QString::fromUtf8(
                          "Este proceso borra todo registro de las nóminas en el periodo que se indique."));
    } else {
        wsbInicia(*this, "WizSISTDestimbrarNominas", "Borrar estatus de timbrado en nóminas", 66161);
        setEncabezado(
            paginaParametros(), QString::fromUtf8(" Borrar estatus de timbrado en nóminas"),
            QString::fromUtf8("Este proceso borra el estatus de timbrado de las nóminas en el periodo "
                              "que se indique."));
    }
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *rango = new QGroupBox(borra ? QStringLiteral(" Rango de Periodos a Borrar ")
                                      : QStringLiteral(" Rango de Periodos"),
                                paginaParametros());
    auto *forma = new QFormLayout(rango);
    // The range is set before the value because a new QSpinBox stops at 99: with the calls
    // swapped, a year such as 2023 would be cut to 99.
    const auto numero = [rango](const char *nombre, int minimo, int maximo, int valor) {
        auto *caja = new QSpinBox(rango);
        caja->setObjectName(QString::fromLatin1(nombre));
        caja->setRange(minimo, maximo);
        caja->setValue(valor);
        return caja;
    };
    // The year before the active period's is proposed, or the one before the current year when the
    // context has no callback: 2024 gives 2023.
    m_year = numero("Year", 0, 9999,
                    (m_contexto.yearPeriodo ? m_contexto.yearPeriodo() : QDate::currentDate().year()) - 1);
    m_tipo = new QComboBox(rango);
    m_tipo->setObjectName(QStringLiteral("TipoNomina"));
    QStringList tipos;
    llenaListaFija(ListasFijas::lfTipoPeriodoConfidencial, tipos);
    for (const QString &linea : tipos) {
        // Each line has the form code=text. The code goes into the item data and everything after
        // the first '=' is displayed, so "3=A=B" is shown as "A=B" with data 3.
        m_tipo->addItem(linea.section(u'=', 1), linea.section(u'=', 0, 0).toInt());
    }
    const int activo = m_tipo->findData(m_contexto.tipoPeriodo ? m_contexto.tipoPeriodo() : 0);
    // findData gives -1 when the active type is not in the list, and the first item is then
    // selected instead of leaving the combo without a choice.
    m_tipo->setCurrentIndex(std::max(activo, 0));
    m_inicial = numero("Inicial", 0, 9999, 1);
    m_final = numero("Final", 0, 9999, 999);
    forma->addRow(QString::fromUtf8("Añ&o:"), m_year);
    forma->addRow(QStringLiteral("&Tipo:"), m_tipo);
    forma->addRow(QString::fromUtf8("Número &Inicial:"), m_inicial);
    forma->addRow(QString::fromUtf8("Número &Final:"), m_final);
    columna->addWidget(rango);
    columna->addStretch(1);
    if (borra) {
        // The consequences page exists for deletion only. For unstamping no such page is added,
        // which is why antesDeMover checks the pointer.
        m_consecuencia = new QWidget(this);
        m_consecuencia->setObjectName(QStringLiteral("Consecuencia"));
        auto *filas = new QVBoxLayout(m_consecuencia);
        // The text uses carriage returns as line breaks; they are turned into newlines so that the
        // label shows separate lines.
        auto *aviso = new QLabel(
            QString::fromUtf8(
                "    Advertencia\r    Es importante que se consideren los siguientes puntos al eliminar\r"
                "    el registro de una nómina:\r    - Se elimina el registro del periodo de nómina.\r"
                "    - Se borran los cálculos y movimientos de los empleados en esas\r    nóminas.\r"
                "    - Si la nómina se encuentra timbrada o timbrada parcial, no podrá\r"
                "    ser eliminada si su definición corresponde a los 5 años anteriores\r"
                "    a la fecha actual.\r    - Al eliminar una nómina timbrada, se pierde la relación "
                "con el\r    mecanismo de Sellario, por lo cual no será posible realizar\r"
                "    acción alguna sobre los recibos de nómina desde Sistema CARDO,\r"
                "    por ejemplo Timbrar, Cancelar, Descargar archivos, etc.")
                .replace(u'\r', u'\n'),
            m_consecuencia);
        aviso->setObjectName(QStringLiteral("AdvertenciaConsecuencias"));
        filas->addWidget(aviso);
        filas->addStretch(1);
        agregaPagina(
            m_consecuencia, QString::fromUtf8(" Borrar nóminas"),
            QString::fromUtf8("Este proceso borra todo registro de las nóminas en el periodo indicado "));
    }
    wizard().setBeforeMove([this](int &pagina, bool &canMove) { antesDeMover(pagina, canMove); });
    wsbTermina(
        *this,
        borra ? "Al aplicar el proceso se borrarán los periodos y todo registro de las nóminas indicadas."
              : "Al aplicar el proceso se borrará el status de Timbrado en los periodos y en todo "
                "registro de las nóminas indicadas.");
    setParametrosControl(m_year);
}

// Returns the code stored with the selected item, not its row. With nothing selected the data is
// invalid and converts to 0.
int WizSistBorrarNominas::codigoTipo() const
{
    return m_tipo->currentData().toInt();
}

// The stamped payrolls of the range are asked about only once the page's checks pass.
void WizSistBorrarNominas::antesDeMover(int &, bool &canMove)
{
    QWidget *actual = wizardControl()->currentWidget();
    // The answer to the question becomes the permission to move. The pointer test keeps a null
    // current page from matching the null member of the unstamping wizard.
    if (actual == m_consecuencia && m_consecuencia != nullptr) {
        canMove = dialogoAdvertenciaSiNo(windowTitle(),
                                         QString::fromUtf8("Asegúrese de entender las consecuencias antes de "
                                                           "continuar con el proceso, ¿Desea continuar?"),
                                         0, MsgDlgBtn::mbNo);
        return;
    }
    if (actual != paginaParametros() || !wizard().adelante()) {
        return;
    }
    // The checks form a single chain, so one message appears at a time, on the first control that
    // needs attention. The spin boxes accept 0, which is treated here as not specified.
    if (m_year->value() <= 0) {
        canMove = errorEnControl(QString::fromUtf8("¡ Año no fué especificado !"), m_year);
    } else if (m_inicial->value() <= 0) {
        canMove =
            errorEnControl(QString::fromUtf8("¡ Número de Nómina Inicial no fué especificado !"), m_inicial);
    } else if (m_final->value() <= 0) {
        canMove =
            errorEnControl(QString::fromUtf8("¡ Número de Nómina Final no fué especificado !"), m_final);
    } else if (m_final->value() < m_inicial->value()) {
        canMove = errorEnControl(
            QString::fromUtf8("¡ Número de Nómina Inicial es mayor\r\nque el número de Nómina Final !"),
            m_inicial);
    }
    // For deletion, a true answer from the callback brings up a notice with just an OK button. It
    // leaves canMove alone: the user is informed and the wizard goes on.
    if (canMove && m_proceso == 56 && m_contexto.validaPeriodoNomina &&
        m_contexto.validaPeriodoNomina(m_year->value(), codigoTipo(), m_inicial->value(), m_final->value())) {
        dialogoAdvertencia(
            windowTitle(),
            QString::fromUtf8("En el rango de periodos a borrar hay nóminas timbradas las cuales "
                              "no se eliminarán durante el proceso."),
            0, MsgDlgBtn::mbOK);
    }
}

void WizSistBorrarNominas::cargaParametros()
{
    VelaParams &p = parameterList();
    p.addInteger(QStringLiteral("Year"), m_year->value());
    p.addInteger(QStringLiteral("Tipo"), codigoTipo());
    p.addInteger(QStringLiteral("NumeroInicial"), m_inicial->value());
    p.addInteger(QStringLiteral("NumeroFinal"), m_final->value());
    // The classification is needed by the unstamping process only; it is derived from the selected
    // type, and 0 is sent when the context cannot provide it.
    if (m_proceso == 195) {
        p.addInteger(QStringLiteral("Clasifi"),
                     m_contexto.clasificacion ? m_contexto.clasificacion(codigoTipo()) : 0);
    }
    VelaParams &d = descripciones();
    d.addInteger(QString::fromUtf8("Año"), m_year->value());
    // The description resolves the code to its text instead of showing the number that the process
    // receives.
    d.addString(QStringLiteral("Tipo"), obtieneElemento(ListasFijas::lfTipoPeriodo, codigoTipo()));
    d.addInteger(QString::fromUtf8("Número Inicial"), m_inicial->value());
    d.addInteger(QString::fromUtf8("Número Final"), m_final->value());
}

bool WizSistBorrarNominas::ejecutarWizard()
{
    return wsbArranca(m_contexto, m_proceso == 56 ? "BorrarNominas" : "BorrarTimbradoNominas",
                      parameterList());
}

// ---- 46: dismissed employees ----

WizSistBorrarBajas::WizSistBorrarBajas(ContextoBorrar contexto, QWidget *parent)
    : WizSistBaseFiltro(parent)
    , m_contexto(std::move(contexto))
{
    wsbInicia(*this, "WizSISTBorrarBajas", "Borrar Empleados Dados De Baja", 80832);
    setEncabezado(
        paginaParametros(), QStringLiteral("Borrar bajas"),
        QString::fromUtf8("Este proceso ofrece una manera automática de eliminar los registros de los "
                          "empleados dados de baja."));
    auto *forma = new QFormLayout(paginaParametros());
    // The proposed limit is the last day of the year two years back: any default date in 2024
    // gives 31 December 2022.
    m_fecha = wsbCampoFecha(paginaParametros(), "dFecha",
                            DateTime::fromQDate(QDate(wsbFecha(m_contexto).toQDate().year() - 2, 12, 31)));
    forma->addRow(QStringLiteral("&Borrar Bajas anteriores a:"), m_fecha);
    // The question is tied to leaving the filters page, and declining it keeps the user there. The
    // direction is not examined, so it also appears when going back.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizardControl()->currentWidget() == paginaFiltros()) {
            canMove = dialogoAdvertenciaSiNo(
                windowTitle(),
                QString::fromUtf8(
                    "En caso de tener empleados que pertenezcan a una nómina afectada en los 5 años "
                    "anteriores \r\na partir de la fecha de hoy no serán borrados. ¿Desea continuar?"),
                161001, MsgDlgBtn::mbNo);
        }
    });
    wsbTermina(
        *this,
        "Al aplicar este proceso se borrarán todos los empleados en estatus baja en el periodo indicado.");
    setParametrosControl(m_fecha);
}

void WizSistBorrarBajas::cargaParametros()
{
    // The employee filter comes from the base class; the date is added afterwards as the one
    // parameter of this wizard's own.
    WizSistBaseFiltro::cargaParametros();
    parameterList().addDate(QStringLiteral("Fecha"), m_fecha->value());
    descripciones().addDate(QStringLiteral("Borrar Bajas anteriores a"), m_fecha->value());
}

bool WizSistBorrarBajas::ejecutarWizard()
{
    return wsbArranca(m_contexto, "BorrarBajas", parameterList());
}

// ---- 54 and 55: savings and loans closing ----

WizSistCerrar::WizSistCerrar(int proceso, ContextoBorrar contexto, QWidget *parent)
    : WizSistBaseFiltro(parent)
    , m_proceso(proceso)
    , m_contexto(std::move(contexto))
{
    if (ahorros()) {
        wsbInicia(*this, "WizSISTCerrarAhorros", "Cerrar Ahorros", 33516);
        setEncabezado(
            paginaParametros(), QStringLiteral("Cerrar ahorros"),
            QStringLiteral("Proceso anual de nómina que reinicia los ahorros del tipo que se indique."));
    } else {
        wsbInicia(*this, "WizSISTCerrarPrestamos", "Cerrar Préstamos", 33517);
        setEncabezado(
            paginaParametros(), QString::fromUtf8("Cerrar Préstamos"),
            QString::fromUtf8("En este proceso es posible borrar saldos y cancelar registros de los "
                              "préstamos que se indiquen."));
    }
    auto *forma = new QFormLayout(paginaParametros());
    m_tipo = new VelaKeyLookup(paginaParametros());
    m_tipo->setObjectName(ahorros() ? QStringLiteral("TipoAhorro") : QStringLiteral("TipoPrestamo"));
    // Both the callback and the table it returns are optional. Without either, the lookup control
    // is still created but gets no data set from here.
    if (m_contexto.lookup) {
        if (VelaLookupDataSet *tabla =
                m_contexto.lookup(ahorros() ? QStringLiteral("cdsTAhorro") : QStringLiteral("cdsTPresta"))) {
            m_tipo->setLookupDataset(tabla);
        }
    }
    forma->addRow(ahorros() ? QStringLiteral("&Tipo de Ahorro:") : QString::fromUtf8("&Tipo de Préstamo:"),
                  m_tipo);
    // The loan reference has no counterpart in savings, so these controls are created for loans
    // alone. Elsewhere a null m_utilizaRef tells that they do not exist.
    if (!ahorros()) {
        m_utilizaRef =
            new QCheckBox(QString::fromUtf8("&Utilizar la Referencia del Préstamo:"), paginaParametros());
        m_utilizaRef->setObjectName(QStringLiteral("chbUtilizaRef"));
        m_referencia = new QLineEdit(paginaParametros());
        m_referencia->setObjectName(QStringLiteral("edReferencia"));
        m_referencia->setMaxLength(8);
        m_etiquetaReferencia = new QLabel(QString::fromUtf8("&Referencia del Préstamo:"), paginaParametros());
        m_etiquetaReferencia->setBuddy(m_referencia);
        forma->addRow(m_utilizaRef);
        forma->addRow(m_etiquetaReferencia, m_referencia);
        connect(m_utilizaRef, &QCheckBox::clicked, this, [this] {
            // The reference is emptied on every click, whether the box is being ticked or cleared.
            // cargaParametros sends the text regardless of the box, so this keeps an abandoned
            // reference from going along with it.
            m_referencia->clear();
            habilita();
        });
    }
    auto *grupo = new QGroupBox(QString::fromUtf8(" Operación "), paginaParametros());
    // Both groups send their position, but the meanings differ: 0 resets savings to zero yet
    // deletes paid-off loans, and 2 deletes savings records yet cancels loan records. Position 1
    // is the annual closing in both.
    m_operacion =
        ahorros()
            ? wsbOpciones(grupo, "Operacion", {"Poner en Ceros", "Cierre Anual", "Borrar Registros"})
            : wsbOpciones(grupo, "Operacion", {"&Borrar Saldados", "Cierre &Anual", "Cancelar &Registros"});
    forma->addRow(grupo);
    m_ponerFecha = new QCheckBox(QStringLiteral("&Poner Fecha de Cierre:"), paginaParametros());
    m_ponerFecha->setObjectName(ahorros() ? QStringLiteral("lFecha") : QStringLiteral("PonerFecha"));
    m_fechaCierre = wsbCampoFecha(paginaParametros(), "FechaCierre", wsbFecha(m_contexto));
    m_etiquetaFecha = new QLabel(QStringLiteral("&Fecha de Cierre:"), paginaParametros());
    m_etiquetaFecha->setBuddy(m_fechaCierre);
    forma->addRow(m_ponerFecha);
    forma->addRow(m_etiquetaFecha, m_fechaCierre);
    // toggled covers any change of operation, while the check box below uses clicked, so changing
    // it from code would need a direct call to habilita.
    for (QRadioButton *opcion : m_operacion) {
        connect(opcion, &QRadioButton::toggled, this, &WizSistCerrar::habilita);
    }
    connect(m_ponerFecha, &QCheckBox::clicked, this, &WizSistCerrar::habilita);
    // Input is checked only when moving forward from the parameters, so going back with incomplete
    // fields is allowed. Keys and references made of blanks count as missing.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizardControl()->currentWidget() != paginaParametros() || !wizard().adelante()) {
            return;
        }
        if (m_tipo->llave().trimmed().isEmpty()) {
            canMove =
                errorEnControl(ahorros() ? QString::fromUtf8("¡ Tipo De Ahorro No Fué Especificado !")
                                         : QString::fromUtf8("¡ Tipo De Préstamo No Fué Especificado !"),
                               m_tipo);
        } else if (m_utilizaRef != nullptr && m_utilizaRef->isChecked() &&
                   m_referencia->text().trimmed().isEmpty()) {
            canMove = errorEnControl(QString::fromUtf8("¡ Referencia De Préstamo No Fué Especificada !"),
                                     m_referencia);
        }
    });
    wsbTermina(*this,
               ahorros() ? "Al aplicar el proceso no será posible obtener un reporte de estado de cuenta del "
                           "ahorro que presenten los movimientos anteriores a esa fecha que se indicó"
                         : "Al aplicar este proceso se realizarán los cambios indicados sobre el tipo de "
                           "préstamo que se tiene indicado en la tabla de tipo de préstamo.");
    setParametrosControl(m_tipo);
    habilita();
}

// The savings' closing date goes with operations 0 and 1, the loans' with operation 1 alone.
void WizSistCerrar::habilita()
{
    const int operacion = wsbElegida(m_operacion);
    m_ponerFecha->setEnabled(ahorros() ? operacion < 2 : operacion == 1);
    // The enabled state set on the line above is part of the condition, because a disabled box can
    // still be checked. Choosing operation 2 therefore greys out the date without losing the tick.
    const bool fecha = m_ponerFecha->isEnabled() && m_ponerFecha->isChecked();
    m_fechaCierre->setEnabled(fecha);
    m_etiquetaFecha->setEnabled(fecha);
    if (m_utilizaRef != nullptr) {
        m_referencia->setEnabled(m_utilizaRef->isChecked());
        m_etiquetaReferencia->setEnabled(m_utilizaRef->isChecked());
    }
}

void WizSistCerrar::cargaParametros()
{
    WizSistBaseFiltro::cargaParametros();
    const int operacion = wsbElegida(m_operacion);
    // The ampersands mark keyboard shortcuts in the button texts and are removed for the
    // description: "Cierre &Anual" becomes "Cierre Anual".
    const QString textoOperacion = m_operacion[std::size_t(operacion)]->text().remove(u'&');
    VelaParams &p = parameterList();
    VelaParams &d = descripciones();
    if (ahorros()) {
        p.addString(QStringLiteral("TipoAhorro"), m_tipo->llave());
        d.addString(QStringLiteral("Tipo de Ahorro"), m_tipo->llave());
    } else {
        p.addString(QStringLiteral("TipoPrestamo"), m_tipo->llave());
        d.addString(QString::fromUtf8("Tipo de Préstamo"), m_tipo->llave());
        d.addBoolean(QStringLiteral("Utilizar Referencia"), m_utilizaRef->isChecked());
        // The reference is described only if it is in use, whereas the parameters below carry both
        // the text and the flag, and the process can tell from the flag whether it applies.
        if (m_utilizaRef->isChecked()) {
            d.addString(QString::fromUtf8("Referencia Préstamo"), m_referencia->text());
        }
    }
    p.addInteger(QStringLiteral("Operacion"), operacion);
    p.addBoolean(QStringLiteral("PonerFechaCierre"), m_ponerFecha->isChecked());
    p.addDate(QStringLiteral("FechaCierre"), m_fechaCierre->value());
    if (!ahorros()) {
        p.addString(QStringLiteral("RefPrestamo"), m_referencia->text());
        p.addBoolean(QStringLiteral("UtilizaReferencia"), m_utilizaRef->isChecked());
    }
    d.addString(QString::fromUtf8("Operación"), textoOperacion);
    d.addBoolean(QStringLiteral("Poner Fecha de Cierre"), m_ponerFecha->isChecked());
    if (m_ponerFecha->isChecked()) {
        d.addDate(QStringLiteral("Fecha de Cierre"), m_fechaCierre->value());
    }
}

bool WizSistCerrar::ejecutarWizard()
{
    return wsbArranca(m_contexto, ahorros() ? "CerrarAhorros" : "CerrarPrestamos", parameterList());
}

// ---- 72: tools ----

namespace {

// One row per optional filter of the tools wizard: the object names of its two controls, the
// visible text, the lookup table, the message for a missing key, and the names of its two
// parameters and its description.
struct WsbFiltroHerramienta
{
    const char *check;
    const char *texto;
    const char *lookup;
    const char *tabla;
    const char *vacio;
    const char *filtrar;
    const char *valor;
    const char *descripcion;
};

// The row order matters. m_filtros and m_lookups are filled in this order and share its index, and
// habilita addresses the return reason as index 2, so a new row belongs at the end.
constexpr WsbFiltroHerramienta kWsbFiltros[] = {
    {"CBTool", "           Herramienta:", "TO_CODIGO", "cdsTools", "¡ Debe especificarse la Herramienta !",
     "FiltrarTool", "Tool", "Filtrar por Herramienta"},
    {"CBTalla", "                      Talla:", "KT_TALLA", "cdsTallas", "¡ Debe especificarse la Talla !",
     "FiltrarTalla", "Talla", "Filtrar por Talla"},
    {"CBMotivo", "Motivo Devolución:", "KT_MOT_FIN", "cdsMotTool",
     "¡ Debe especificarse el Motivo de Devolución !", "FiltrarMotivo", "Motivo", "Filtrar por Motivo"},
};

} // namespace

WizSistBorrarHerramientas::WizSistBorrarHerramientas(ContextoBorrar contexto, QWidget *parent)
    : WizSistBaseFiltro(parent)
    , m_contexto(std::move(contexto))
{
    wsbInicia(*this, "WizSistBorrarHerramientas", "Borrar Herramientas", 11616);
    setEncabezado(
        paginaParametros(), QStringLiteral("Borrar herramientas"),
        QStringLiteral("Proceso que borra los registros de las herramientas asignadas a los empleados en "
                       "ciertas fechas."));
    auto *columna = new QVBoxLayout(paginaParametros());
    auto *rango = new QGroupBox(QStringLiteral(" Rango de Fechas: "), paginaParametros());
    auto *forma = new QFormLayout(rango);
    m_ini = wsbCampoFecha(rango, "FechaIni", wsbFecha(m_contexto));
    m_fin = wsbCampoFecha(rango, "FechaFin", wsbFecha(m_contexto));
    forma->addRow(QStringLiteral("Inicial:"), m_ini);
    forma->addRow(QStringLiteral("Final:"), m_fin);
    columna->addWidget(rango);
    auto *filtrar = new QGroupBox(QStringLiteral(" Filtrar por: "), paginaParametros());
    auto *filas = new QGridLayout(filtrar);
    int fila = 0;
    // The controls are generated from the table, so a filter's check box, lookup and validation
    // message stay together under one index. Both vectors grow in the same pass and keep equal
    // lengths.
    for (const WsbFiltroHerramienta &f : kWsbFiltros) {
        auto *check = new QCheckBox(QString::fromUtf8(f.texto), filtrar);
        check->setObjectName(QString::fromLatin1(f.check));
        auto *lookup = new VelaKeyLookup(filtrar);
        lookup->setObjectName(QString::fromLatin1(f.lookup));
        if (m_contexto.lookup) {
            if (VelaLookupDataSet *tabla = m_contexto.lookup(QString::fromLatin1(f.tabla))) {
                lookup->setLookupDataset(tabla);
            }
        }
        filas->addWidget(check, fila, 0);
        // The row advances after the second widget, which puts the lookup beside its check box.
        filas->addWidget(lookup, fila++, 1);
        connect(check, &QCheckBox::toggled, this, &WizSistBorrarHerramientas::habilita);
        m_filtros.push_back(check);
        m_lookups.push_back(lookup);
    }
    columna->addWidget(filtrar);
    auto *empleados = new QGroupBox(QStringLiteral(" Empleados"), paginaParametros());
    auto *filaEmpleados = new QHBoxLayout(empleados);
    m_activos = new QRadioButton(QStringLiteral("Activos"), empleados);
    m_inactivos = new QRadioButton(QStringLiteral("Inactivos"), empleados);
    // The starting choice is inactive, which leaves the return-reason filter available from the
    // beginning.
    m_inactivos->setChecked(true);
    filaEmpleados->addWidget(m_activos);
    filaEmpleados->addWidget(m_inactivos);
    columna->addWidget(empleados);
    columna->addStretch(1);
    // One connection is enough: the two buttons exclude each other, so selecting either of them
    // toggles this one.
    connect(m_inactivos, &QRadioButton::toggled, this, &WizSistBorrarHerramientas::habilita);
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizardControl()->currentWidget() != paginaParametros() || !wizard().adelante()) {
            return;
        }
        // The loop ends at the first filter that fails, so only one message is shown. A filter
        // that is disabled or not ticked may have an empty key.
        for (std::size_t i = 0; i < m_filtros.size() && canMove; ++i) {
            if (m_filtros[i]->isEnabled() && m_filtros[i]->isChecked() &&
                m_lookups[i]->llave().trimmed().isEmpty()) {
                canMove = errorEnControl(QString::fromUtf8(kWsbFiltros[i].vacio), m_lookups[i]);
            }
        }
    });
    wsbTermina(*this,
               "Al aplicar el proceso se eliminarán los registros de las herramientas indicadas en los "
               "parámetros.");
    setParametrosControl(m_ini);
    habilita();
}

void WizSistBorrarHerramientas::habilita()
{
    // The return reason applies to inactive loans only. Its box is updated before the loop because
    // the loop reads the enabled state to decide on the lookup.
    m_filtros[2]->setEnabled(m_inactivos->isChecked());
    for (std::size_t i = 0; i < m_filtros.size(); ++i) {
        // A lookup is open only while its box is both enabled and ticked, the same condition used
        // by the validation and by cargaParametros.
        m_lookups[i]->setEnabled(m_filtros[i]->isEnabled() && m_filtros[i]->isChecked());
    }
}

// A filter whose box is disabled (the return reason of active loans) is sent as not asked.
void WizSistBorrarHerramientas::cargaParametros()
{
    WizSistBaseFiltro::cargaParametros();
    VelaParams &p = parameterList();
    VelaParams &d = descripciones();
    p.addBoolean(QStringLiteral("PrestamosActivos"), m_activos->isChecked());
    p.addDate(QStringLiteral("FechaIni"), m_ini->value());
    p.addDate(QStringLiteral("FechaFin"), m_fin->value());
    d.addBoolean(QString::fromUtf8("Préstamos Activos"), m_activos->isChecked());
    d.addDate(QStringLiteral("Fecha inicial"), m_ini->value());
    d.addDate(QStringLiteral("Fecha final"), m_fin->value());
    for (std::size_t i = 0; i < m_filtros.size(); ++i) {
        const bool filtra = m_filtros[i]->isEnabled() && m_filtros[i]->isChecked();
        // The key is sent even when the filter is off, so the matching Filtrar parameter, and not
        // an empty key, tells whether to apply it.
        const QString codigo = m_lookups[i]->llave().trimmed();
        p.addBoolean(QString::fromLatin1(kWsbFiltros[i].filtrar), filtra);
        p.addString(QString::fromLatin1(kWsbFiltros[i].valor), codigo);
        if (filtra) {
            const QString descripcion = m_lookups[i]->descripcion();
            d.addString(QString::fromUtf8(kWsbFiltros[i].descripcion),
                        descripcion.isEmpty() ? codigo : codigo + QStringLiteral(": ") + descripcion);
        }
    }
}

bool WizSistBorrarHerramientas::ejecutarWizard()
{
    return wsbArranca(m_contexto, "BorrarHerramientas", parameterList());
}

// ---- 223: authorised concepts ----

WizSistExportarConceptos::WizSistExportarConceptos(ContextoBorrar contexto, QWidget *parent)
    : CxBaseWizard(parent)
    , m_contexto(std::move(contexto))
{
    wsbInicia(*this, "WizSistExportarConceptos", "Exportar Conceptos", 10194);
    setEncabezado(paginaParametros(), QStringLiteral("Exportar Conceptos"),
                  QStringLiteral(
                      "Te permite exportar los conceptos que tienen estatus de autorizado de esta empresa."));
    auto *fila = new QHBoxLayout(paginaParametros());
    fila->addWidget(new QLabel(QStringLiteral("Carpeta de salida:"), paginaParametros()));
    m_archivo = new QLineEdit(paginaParametros());
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    // The folder can come from the context; otherwise the user's documents folder is taken from
    // QStandardPaths.
    const QString carpeta = m_contexto.carpetaDocumentos
                                ? m_contexto.carpetaDocumentos()
                                : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The field holds a complete file path, name included, and not just a folder. It is shown with
    // the separators of the platform.
    m_archivo->setText(
        QDir::toNativeSeparators(QDir(carpeta).filePath(QStringLiteral("ConceptoAutorizacion.xml"))));
    fila->addWidget(m_archivo, 1);
    m_buscar = new QToolButton(paginaParametros());
    m_buscar->setObjectName(QStringLiteral("ArchivoSeek"));
    m_buscar->setText(QStringLiteral("..."));
    m_buscar->setToolTip(QStringLiteral("Exportar Conceptos"));
    fila->addWidget(m_buscar);
    connect(m_buscar, &QToolButton::clicked, this, [this] {
        // A callback in the context takes the place of the file dialog. Either way the current
        // text is offered as the starting point.
        const QString elegido =
            m_contexto.escogeArchivo
                ? m_contexto.escogeArchivo(m_archivo->text())
                : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar Conceptos"), m_archivo->text(),
                                               QStringLiteral("Archivos XML (*.xml);;Todos (*.*)"));
        // An empty answer means that the dialog was cancelled, and the path already in the field
        // is kept.
        if (!elegido.isEmpty()) {
            m_archivo->setText(QDir::toNativeSeparators(elegido));
        }
    });
    // Only moving forward requires a path, and one made of blanks counts as missing. Whether the
    // location exists or can be written is not examined here.
    wizard().setBeforeMove([this](int &, bool &canMove) {
        if (wizardControl()->currentWidget() == paginaParametros() && wizard().adelante() &&
            m_archivo->text().trimmed().isEmpty()) {
            canMove = errorEnControl(QStringLiteral("Debe especificarse un archivo a exportar"), m_archivo);
        }
    });
    wsbTermina(*this, "Al finalizar el proceso se generará el archivo en la ruta indicada.");
    setParametrosControl(m_archivo);
}

void WizSistExportarConceptos::cargaParametros()
{
    // The path is trimmed just as in the check, so surrounding blanks that were accepted there do
    // not end up in the file name.
    parameterList().addString(QStringLiteral("Archivo"), m_archivo->text().trimmed());
    parameterList().addString(QStringLiteral("Titulo"), windowTitle());
    descripciones().addString(QStringLiteral("Carpeta de salida"), m_archivo->text().trimmed());
}

bool WizSistExportarConceptos::ejecutarWizard()
{
    // The export does not go through wsbArranca but calls its own callback. A missing callback
    // raises an Error, just as a missing launcher does for the other wizards.
    if (!m_contexto.exportaConceptos) {
        throw Error(QStringLiteral("No hay un módulo de sistema"));
    }
    return m_contexto.exportaConceptos(parameterList());
}

} // namespace cardo
