/*
 * Builds the edit dialogs of the organisation catalogues and hands out the one that matches a data
 * set name. A constructor lays out the controls and names the data-bound ones after their fields;
 * conectaDatos later attaches the shared data sets and binds by those names, and showEvent applies
 * what depends on the company. Rules that open or close controls read the current row and run
 * again when the data source reports a change. The optional functions of the installed context are
 * tested before each call, with a default where one is unset.
 */
#include "catalogos/widgets/ediciones_organizacion.h"

#include "catalogos/dm_catalogos.h"
#include "catalogos/puestos.h"
#include "catalogos/registros_patronales.h"
#include "catalogos/turnos.h"
#include "foundation/field.h"
#include "foundation/format_settings.h"
#include "foundation/widgets/atrapa_error.h"
#include "ui/core/validador_mayusculas.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/search/buscador.h"
#include "ui/tablas/check_tabla.h"
#include "ui/forms/barra_edicion.h"
#include "ui/tablas/enlaza_controles.h"
#include "ui/tablas/importa_sub_cuentas.h"
#include "ui/tablas/memo_tabla.h"

#include <exception>
#include <QHeaderView>
#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace cardo {

// Linear search by object name, which for these controls is the field name. The first match wins,
// and a name that was not listed gives null, so a caller that is not sure of the name has to test
// the result.
QWidget *ControlesOrganizacion::control(const QString &campo) const
{
    for (QWidget *w : m_controles) {
        if (w->objectName() == campo) {
            return w;
        }
    }
    return nullptr;
}

// Binds in two passes: the general binding by name, then the key lookups, which get their source
// and field here from the same object name. A control must therefore have been named and listed
// before this runs. The conectaDatos methods call it after the data source has its data set.
void ControlesOrganizacion::enlaza(DataSource *fuente) const
{
    enlazaControlesPorNombre(m_controles, fuente);
    for (QWidget *w : m_controles) {
        if (auto *lookup = qobject_cast<VelaDBKeyLookup *>(w)) {
            lookup->setDataSource(fuente);
            lookup->setDataField(w->objectName());
        }
    }
}

// The builder of the forms of these dialogs: each control named after its field, labelled in
// its form layout, and listed to be bound.
class FormaOrganizacion final
{
public:
    // Keeps a reference to the list and plain pointers to the layout and parent, so a builder is
    // meant to live no longer than the constructor that uses it. The widgets it makes belong to
    // the parent given here, not to the builder.
    FormaOrganizacion(QFormLayout *forma, QWidget *padre, ControlesOrganizacion &controles)
        : m_forma(forma)
        , m_padre(padre)
        , m_controles(controles)
    {}

    // The label of the control added last: null before the first one, and replaced by the next.
    // Whoever wants to keep a label has to take it right after adding its control.
    QLabel *ultimaEtiqueta() const { return m_etiqueta; }

    // A catalogue key is a text of at most 6 characters with the upper-case validator and the code
    // character rule on top. The validator is a child of the edit and goes away with it. By the
    // time these settings are made, texto() has already named and listed the control.
    VelaDBEdit *codigo(const char *campo, const char *etiqueta)
    {
        VelaDBEdit *edit = texto(campo, etiqueta, 6);
        edit->setValidator(new ValidadorMayusculas(edit));
        edit->setConfirmEdit(true);
        edit->setReglaCaracteres(ReglaCaracteres::Codigo);
        edit->setMaximumWidth(90);
        return edit;
    }
    // The limit of 30 is for fields that do not say otherwise; a field with another width has to
    // pass its own, as the 255 of the e-mail and web page do.
    VelaDBEdit *texto(const char *campo, const char *etiqueta, int largo = 30)
    {
        auto *edit = new VelaDBEdit(m_padre);
        edit->setMaxLength(largo);
        return agrega(edit, campo, etiqueta);
    }
    VelaDBNumero *numero(const char *campo, const char *etiqueta, MascaraNumerica mascara)
    {
        auto *numero = new VelaDBNumero(m_padre);
        numero->setMascaraNumerica(mascara);
        numero->setMaximumWidth(120);
        return agrega(numero, campo, etiqueta);
    }
    // The check box itself has no text because its caption is the label of the form row. Ticked
    // and unticked are stored as the letters S and N.
    CheckTabla *marca(const char *campo, const char *etiqueta)
    {
        auto *check = new CheckTabla(QString(), m_padre);
        check->setValores(QStringLiteral("S"), QStringLiteral("N"));
        return agrega(check, campo, etiqueta);
    }
    VelaDBKeyCombo *lista(const char *campo, const char *etiqueta, ListasFijas lista)
    {
        auto *combo = new VelaDBKeyCombo(m_padre);
        combo->setMaximumWidth(300);
        combo->setListaFija(lista);
        return agrega(combo, campo, etiqueta);
    }
    // A combo of letter codes, "code=text" each.
    VelaDBKeyCombo *letras(const char *campo, const char *etiqueta, const QStringList &items)
    {
        auto *combo = new VelaDBKeyCombo(m_padre);
        combo->setMaximumWidth(300);
        // The keys are letters, such as the S of "S=Sí", so the combo's numeric key handling is
        // turned off.
        combo->setLlaveNumerica(false);
        combo->setLista(items);
        return agrega(combo, campo, etiqueta);
    }
    VelaDBKeyLookup *lookup(const char *campo, const char *etiqueta)
    {
        auto *lookup = new VelaDBKeyLookup(m_padre);
        lookup->setWidthLlave(70);
        return agrega(lookup, campo, etiqueta);
    }
    VelaDBFecha *fecha(const char *campo, const char *etiqueta)
    {
        auto *fecha = new VelaDBFecha(m_padre);
        fecha->setMaximumWidth(160);
        return agrega(fecha, campo, etiqueta);
    }
    MemoTabla *memo(const char *campo, const char *etiqueta)
    {
        auto *memo = new MemoTabla(m_padre);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return agrega(memo, campo, etiqueta);
    }

private:
    // The one place where a control becomes part of the dialog: the object name set here is what
    // the binding, control() and the etiqueta() searches go by. Field names are plain Latin-1,
    // while labels carry accents and are read as UTF-8. Returning the concrete type lets the
    // callers go on configuring the control.
    template <class W> W *agrega(W *w, const char *campo, const char *etiqueta)
    {
        w->setObjectName(QString::fromLatin1(campo));
        m_etiqueta = new QLabel(QString::fromUtf8(etiqueta), m_padre);
        m_etiqueta->setBuddy(w);
        m_forma->addRow(m_etiqueta, w);
        m_controles.agrega(w);
        return w;
    }

    QFormLayout *m_forma;
    QWidget *m_padre;
    ControlesOrganizacion &m_controles;
    QLabel *m_etiqueta = nullptr;
};

// A page of a tab control with one form layout.
static std::pair<QWidget *, QFormLayout *> organizacionPagina(QTabWidget *paginas, const QString &titulo)
{
    // The page is a child of the tab control and the layout a child of the page, so the pair
    // returned owns nothing. Tabs stand in the order of these calls.
    auto *pagina = new QWidget(paginas);
    auto *forma = new QFormLayout(pagina);
    forma->setContentsMargins(12, 10, 12, 10);
    paginas->addTab(pagina, titulo);
    return {pagina, forma};
}

// Takes the source description by value because the field name is written into this copy, leaving
// the shared context as it was. The tab is added here as well, so the place of the call decides
// its position: before "SAT" in the contract types, before the competency groups in the positions.
static SelectorConfidencialidad *organizacionConfidencialidad(QTabWidget *paginas, DataSource *fuente,
                                                              FuenteConfidencialidad origen,
                                                              const char *campo)
{
    origen.campo = QString::fromLatin1(campo);
    auto *selector = new SelectorConfidencialidad(QString(), std::move(origen), paginas);
    selector->setObjectName(QStringLiteral("gbConfidencialidad"));
    selector->setDataSource(fuente);
    // A row saved or cancelled shows again the levels it holds.
    QObject::connect(fuente, &DataSource::stateChanged, selector, [selector](DataSetState estado) {
        if (estado == DataSetState::Browse) {
            selector->refrescaConfidencialidad();
        }
    });
    paginas->addTab(selector, QStringLiteral("Confidencialidad"));
    return selector;
}

static void organizacionBusca(const char *titulo, const char *campo, VelaLookupDataSet &ds)
{
    buscaRegistro(QString::fromUtf8("Código"), QString::fromUtf8(titulo), QString::fromLatin1(campo), ds);
}

// The toolbar's "Importación de Subcuentas Contables" after the search button: open exactly while
// the dialog neither edits nor inserts.
static QAction *organizacionSubCuentas(BaseEdicion &d, VelaLookupDataSet &ds, const char *codigo,
                                       const char *subCuenta)
{
    auto *importa = new QAction(QStringLiteral("Subcuentas"), &d);
    importa->setObjectName(QStringLiteral("bImpSubCuentas"));
    importa->setToolTip(QStringLiteral("Importación de Subcuentas Contables"));
    // The action goes in front of the one that follows the search button. With 6 actions and the
    // search at index 2 it is put before index 3. If the search is the last (5 + 1 is not below 6)
    // or is not found (-1), the null position makes Qt append it at the end.
    const QList<QAction *> acciones = d.barra()->actions();
    const qsizetype i = acciones.indexOf(d.barra()->buscar());
    d.barra()->insertAction(i >= 0 && i + 1 < acciones.size() ? acciones[i + 1] : nullptr, importa);
    // The data set is captured by reference and the two names as bare pointers. The callers pass
    // string literals, which live as long as the program; a name built on the fly would be gone by
    // the time of the click.
    QObject::connect(importa, &QAction::triggered, &d, [&ds, codigo, subCuenta] {
        importaSubCuentasArchivo(ds, QString::fromLatin1(codigo), QString::fromLatin1(subCuenta));
    });
    // The handler asks the dialog for its state instead of using the one in the signal, so
    // inserting and editing are judged by the same editando() that the other rules use.
    QObject::connect(d.dataSource(), &DataSource::stateChanged, importa,
                     [&d, importa] { importa->setEnabled(!d.editando()); });
    return importa;
}

// Gives a lookup table of the context already connected, or null when the context has no table
// function or the function does not know the name. Callers hand the result straight on to
// setLookupDataset, so a null there means a lookup without a table.
static VelaLookupDataSet *organizacionTabla(const ContextoEdicionOrganizacion &c, const char *nombre)
{
    VelaLookupDataSet *ds = c.tabla ? c.tabla(QString::fromLatin1(nombre)) : nullptr;
    if (ds != nullptr) {
        ds->conectar();
    }
    return ds;
}

// --- Shifts ---------------------------------------------------------------------------------------

EditCatTurnos::EditCatTurnos(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_contexto(contexto)
{
    // The constructor attaches no data: the controls stay unbound and the day labels empty until
    // conectaDatos and showEvent have run.
    setObjectName(QStringLiteral("EditCatTurnos"));
    setWindowTitle(QStringLiteral("Turnos"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    auto *raiz = new QVBoxLayout(areaEdicion());
    auto *cabeza = new QFormLayout();
    // The calendar button stands beside the code.
    auto *codigo = new VelaDBEdit(areaEdicion());
    // Made by hand because it shares its row with a button, which the builder cannot do. The
    // settings repeat those of FormaOrganizacion::codigo, so a change to the code rules there has
    // to be made here too.
    codigo->setObjectName(QStringLiteral("TU_CODIGO"));
    codigo->setMaxLength(6);
    codigo->setValidator(new ValidadorMayusculas(codigo));
    codigo->setConfirmEdit(true);
    codigo->setReglaCaracteres(ReglaCaracteres::Codigo);
    codigo->setMaximumWidth(90);
    // What the builder does not make has to be listed by hand; without this line the code would
    // not be bound to its field, and control("TU_CODIGO") would return null to the calendar
    // button.
    m_controles.agrega(codigo);
    m_calendario = new QPushButton(QStringLiteral("Mostrar Calendario del Turno"), areaEdicion());
    m_calendario->setObjectName(QStringLiteral("bCalendario"));
    auto *fila = new QHBoxLayout();
    fila->addWidget(codigo);
    fila->addWidget(m_calendario);
    fila->addStretch(1);
    cabeza->addRow(QStringLiteral("Turno:"), fila);
    FormaOrganizacion c(cabeza, areaEdicion(), m_controles);
    c.texto("TU_DESCRIP", "Descripción:");
    c.marca("TU_ACTIVO", "Activo:");
    raiz->addLayout(cabeza);

    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas, 1);

    auto [generales, gForma] = organizacionPagina(m_paginas, QStringLiteral("Generales"));
    auto *columnas = new QHBoxLayout();
    auto *izquierda = new QFormLayout();
    auto *derecha = new QVBoxLayout();
    columnas->addLayout(izquierda, 1);
    columnas->addLayout(derecha, 1);
    // The page's own form layout receives the two columns as a single row that spans it: fields on
    // the left, the two group boxes on the right.
    gForma->addRow(columnas);
    FormaOrganizacion g(izquierda, generales, m_controles);
    g.texto("TU_INGLES", "Inglés:");
    g.numero("TU_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);
    g.texto("TU_TEXTO", "Texto:");
    g.lista("TU_HORARIO", "Tipo:", ListasFijas::lfTipoTurno);
    g.lista("TU_TIP_JOR", "Jornada IMSS:", ListasFijas::lfTipoJornada);
    m_satJornada = g.lookup("TU_SAT_JOR", "Jornada SAT:");
    g.lista("TU_TIP_JT", "Tipo Jornada:", ListasFijas::lfTipoJornadaTrabajo);
    g.texto("TU_SUB_CTA", "Subcuenta:");
    auto *jornada = new QGroupBox(QStringLiteral(" Jornada "), generales);
    auto *jForma = new QFormLayout(jornada);
    FormaOrganizacion j(jForma, jornada, m_controles);
    j.numero("TU_DIAS", "Días Jornada:", MascaraNumerica::mnDias);
    j.numero("TU_JORNADA", "Horas Jornada:", MascaraNumerica::mnHoras);
    j.numero("TU_DOBLES", "Tope Dobles:", MascaraNumerica::mnHoras);
    j.numero("TU_DIAS_BA", "Dias base a pagar:", MascaraNumerica::mnNumeroGlobal);
    j.numero("TU_DOMINGO", "Prima Dominical:", MascaraNumerica::mnHoras);
    derecha->addWidget(jornada);
    auto *vacaciones = new QGroupBox(QString::fromUtf8(" Valor De Cada Día En Vacaciones "), generales);
    auto *vForma = new QFormLayout(vacaciones);
    FormaOrganizacion v(vForma, vacaciones, m_controles);
    // Each turn adds the number and then its label, so the list ends with six widgets that
    // showEvent opens or closes together.
    for (const auto &[campo, etiqueta] :
         {std::pair{"TU_VACA_HA", "Hábil:"}, std::pair{"TU_VACA_SA", "Sábado Trabajado:"},
          std::pair{"TU_VACA_DE", "Descanso/Festivo:"}}) {
        m_vacaciones.push_back(v.numero(campo, etiqueta, MascaraNumerica::mnHoras));
        m_vacaciones.push_back(v.ultimaEtiqueta());
    }
    derecha->addWidget(vacaciones);
    derecha->addStretch(1);

    auto *horarios = new QWidget(m_paginas);
    auto *hRaiz = new QVBoxLayout(horarios);
    auto *semana = new QGroupBox(QString::fromUtf8(" Días de la Semana: "), horarios);
    auto *hRejilla = new QGridLayout(semana);
    // Row n holds the fields TU_HOR_n and TU_TIP_n, while the grid and m_dias count from 0: n = 3
    // goes to grid row 2 and m_dias[2]. The labels have no text yet, since which weekday a row
    // stands for depends on the company and is settled in showEvent.
    for (int n = 1; n <= 7; ++n) {
        auto *etiqueta = new QLabel(semana);
        etiqueta->setObjectName(QStringLiteral("lbDia%1").arg(n));
        m_dias[std::size_t(n - 1)] = etiqueta;
        auto *horario = new VelaDBKeyLookup(semana);
        horario->setObjectName(QStringLiteral("TU_HOR_%1").arg(n));
        horario->setWidthLlave(70);
        horario->setEditarSoloActivos(true);
        m_horarios.push_back(horario);
        m_controles.agrega(horario);
        auto *tipo = new VelaDBKeyCombo(semana);
        tipo->setObjectName(QStringLiteral("TU_TIP_%1").arg(n));
        tipo->setListaFija(ListasFijas::lfStatusAusencia);
        m_controles.agrega(tipo);
        etiqueta->setBuddy(horario);
        hRejilla->addWidget(etiqueta, n - 1, 0);
        hRejilla->addWidget(horario, n - 1, 1);
        hRejilla->addWidget(tipo, n - 1, 2);
    }
    hRejilla->setColumnStretch(1, 1);
    hRaiz->addWidget(semana);
    auto *festivos = new QFormLayout();
    FormaOrganizacion f(festivos, horarios, m_controles);
    VelaDBKeyLookup *horFes = f.lookup("TU_HOR_FES", "Horario Festivos Trabajados:");
    horFes->setEditarSoloActivos(true);
    // The holiday schedule joins the seven of the week, so the loops that attach and detach the
    // schedules' data set cover all eight lookups.
    m_horarios.push_back(horFes);
    hRaiz->addLayout(festivos);
    hRaiz->addStretch(1);
    m_paginas->addTab(horarios, QStringLiteral("Horarios"));

    auto [ritmicos, rForma] = organizacionPagina(m_paginas, QString::fromUtf8("Rítmicos"));
    FormaOrganizacion r(rForma, ritmicos, m_controles);
    m_patron = r.memo("TU_RIT_PAT", "Patrón:");
    // A provisional limit, in force until conectaDatos has seen the real field.
    m_patron->setMaxLength(kLargoPatron);
    r.fecha("TU_RIT_INI", "Inicio de Ritmo:");
    // Kept because the label is greyed together with the start date when there is no pattern.
    m_etiquetaRitmo = r.ultimaEtiqueta();

    m_confidencialidad =
        organizacionConfidencialidad(m_paginas, dataSource(), m_contexto.fuente, "TU_NIVEL0");
    setFirstControl(codigo);
    organizacionSubCuentas(*this, m_dm.cdsTurnos(), "TU_CODIGO", "TU_SUB_CTA");

    // textChanged comes for text loaded into the memo as well as for typing, so the start date
    // follows the pattern from row to row.
    connect(m_patron, &QPlainTextEdit::textChanged, this, &EditCatTurnos::habilitaRitmo);
    connect(m_calendario, &QPushButton::clicked, this, enSlot(this, [this] {
                // The cast relies on TU_CODIGO being the VelaDBEdit listed in this constructor.
                // The text is taken from the control, so the calendar is asked for the code on
                // screen, whether or not it has been saved.
                auto *codigo = static_cast<VelaDBEdit *>(control(QStringLiteral("TU_CODIGO")));
                showCalendarioRitmo(m_dm, codigo->text());
            }));
    resize(680, 520);
}

// The lookup data sets come from outside the dialog and are shared. The child controls are
// destroyed after this body, by the base classes, so they are told here to let go of those sets
// while everything still exists.
EditCatTurnos::~EditCatTurnos()
{
    for (VelaDBKeyLookup *h : m_horarios) {
        h->setLookupDataset(nullptr);
    }
    m_satJornada->setLookupDataset(nullptr);
}

// The limit in force on the memo: kLargoPatron after construction, and after conectaDatos possibly
// the size of the server's field.
int EditCatTurnos::largoPatron() const
{
    return m_patron->maxLength();
}

// The schedules are connected before the shifts and every lookup has its table before enlaza binds
// the row, so the codes of the first row shown can already be resolved.
void EditCatTurnos::conectaDatos()
{
    VelaLookupDataSet &horarios = m_dm.cdsHorarios();
    horarios.conectar();
    VelaLookupDataSet &turnos = m_dm.cdsTurnos();
    turnos.conectar();
    dataSource()->setDataSet(&turnos);
    for (VelaDBKeyLookup *h : m_horarios) {
        h->setLookupDataset(&horarios);
    }
    m_satJornada->setLookupDataset(organizacionTabla(m_contexto, "cdsTipoJornadaSat"));
    m_controles.enlaza(dataSource());
    // The stored pattern is as long as the field the server gives, when it gives one.
    const Field *patron = turnos.findField(QStringLiteral("TU_RIT_PAT"));
    // A size of 0 counts as not given. With a field of 50 the memo takes 50 characters; with no
    // field, or a size of 0, it goes back to the constant. The limit is set in both cases, so
    // nothing remains from an earlier connection.
    m_patron->setMaxLength(patron != nullptr && patron->size() > 0 ? patron->size() : kLargoPatron);
}

// Everything that depends on the company's settings is read on each showing and not in the
// constructor, so the same dialog can be shown again after a setting has changed.
void EditCatTurnos::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    // Row n is day n of the company's week, from its first day (1 Sunday .. 7 Saturday).
    const int primero = m_contexto.globalEntero ? m_contexto.globalEntero(kGlobalPrimerDia) : 2;
    // A first day outside 1 to 7 would index past the day names, so it falls back to 2, Monday,
    // the same value used when the context gives no integers.
    const int inicio = primero >= 1 && primero <= 7 ? primero : 2;
    const FormatSettings &formato = FormatSettings::current();
    for (int n = 1; n <= 7; ++n) {
        // The 2 taken off allows for both counts starting at 1. With inicio = 2, n = 1 gives 1
        // (Monday) and n = 7 gives 7 % 7 = 0 (Sunday). With inicio = 7, n = 1 gives 6 (Saturday)
        // and n = 2 wraps to 0.
        const int dia = (inicio + n - 2) % 7; // 0 Sunday .. 6 Saturday
        m_dias[std::size_t(n - 1)]->setText(formato.longDayNames[std::size_t(dia)] + QLatin1Char(':'));
    }
    m_paginas->setCurrentIndex(0);
    // Without the integer function, or with a setting of 0, the vacation values are shown greyed:
    // the company does not use them.
    const bool usaVacaciones = m_contexto.globalEntero && m_contexto.globalEntero(kGlobalVacaciones) != 0;
    for (QWidget *w : m_vacaciones) {
        w->setEnabled(usaVacaciones);
    }
    habilitaRitmo();
    // The possible levels are loaded first, then the ones that the current row holds are shown
    // among them.
    m_confidencialidad->cargaValoresConfidencialidad();
    m_confidencialidad->refrescaConfidencialidad();
}

// A start date has a meaning only with a pattern, so label and date open and close together. The
// text is not trimmed: a pattern of blanks counts as one. It runs on each change of the memo and
// once per showing, which covers a row whose text did not change.
void EditCatTurnos::habilitaRitmo()
{
    const bool hayPatron = !m_patron->toPlainText().isEmpty();
    m_etiquetaRitmo->setEnabled(hayPatron);
    if (QWidget *inicio = control(QStringLiteral("TU_RIT_INI"))) {
        inicio->setEnabled(hayPatron);
    }
}

// Searches the same data set that the dialog edits, with the code as the key field.
void EditCatTurnos::doLookup()
{
    organizacionBusca("Turnos", "TU_CODIGO", m_dm.cdsTurnos());
}

// --- Classifications ------------------------------------------------------------------------------

EditCatClasifi::EditCatClasifi(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    // Of the context this dialog needs just the confidentiality source, copied while the page is
    // built; it keeps no reference to the context.
    setObjectName(QStringLiteral("EditCatClasifi"));
    setWindowTitle(QStringLiteral("Clasificaciones"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *raiz = new QVBoxLayout(areaEdicion());
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas);
    auto [generales, forma] = organizacionPagina(m_paginas, QStringLiteral("Generales"));
    FormaOrganizacion g(forma, generales, m_controles);
    VelaDBEdit *codigo = g.codigo("TB_CODIGO", "Código:");
    g.texto("TB_ELEMENT", "Descripción:");
    g.texto("TB_INGLES", "Inglés:");
    g.numero("TB_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);
    g.texto("TB_TEXTO", "Texto:");
    g.numero("TB_SALARIO", "Salario:", MascaraNumerica::mnPesosDiario);
    g.texto("TB_SUB_CTA", "Subcuenta:");
    g.marca("TB_ACTIVO", "Activo:");
    auto *percepciones = new QWidget(m_paginas);
    auto *pRaiz = new QVBoxLayout(percepciones);
    auto *grupo = new QGroupBox(QStringLiteral(" Percepciones Fijas "), percepciones);
    auto *pForma = new QFormLayout(grupo);
    FormaOrganizacion p(pForma, grupo, m_controles);
    // The labels are mere numbers because the five lookups are equal slots over one table, the
    // fixed perceptions. They are gathered in m_percepciones so that conectaDatos and the
    // destructor treat them alike.
    for (const auto &[campo, etiqueta] :
         {std::pair{"TB_OP1", "1:"}, std::pair{"TB_OP2", "2:"}, std::pair{"TB_OP3", "3:"},
          std::pair{"TB_OP4", "4:"}, std::pair{"TB_OP5", "5:"}}) {
        m_percepciones.push_back(p.lookup(campo, etiqueta));
    }
    pRaiz->addWidget(grupo);
    pRaiz->addStretch(1);
    m_paginas->addTab(percepciones, QStringLiteral("Percepciones"));
    m_confidencialidad = organizacionConfidencialidad(m_paginas, dataSource(), contexto.fuente, "TB_NIVEL0");
    setFirstControl(codigo);
    organizacionSubCuentas(*this, m_dm.cdsClasifi(), "TB_CODIGO", "TB_SUB_CTA");
    resize(520, 420);
}

// The five lookups share a data set that the dialog does not own, so each one drops it before the
// controls are destroyed.
EditCatClasifi::~EditCatClasifi()
{
    for (VelaDBKeyLookup *p : m_percepciones) {
        p->setLookupDataset(nullptr);
    }
}

// The perceptions are connected and attached to their lookups before the binding, so that a
// classification's stored codes find their descriptions.
void EditCatClasifi::conectaDatos()
{
    VelaLookupDataSet &otras = m_dm.cdsOtrasPer();
    otras.conectar();
    VelaLookupDataSet &clasifi = m_dm.cdsClasifi();
    clasifi.conectar();
    dataSource()->setDataSet(&clasifi);
    for (VelaDBKeyLookup *p : m_percepciones) {
        p->setLookupDataset(&otras);
    }
    m_controles.enlaza(dataSource());
}

void EditCatClasifi::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_paginas->setCurrentIndex(0);
    m_confidencialidad->cargaValoresConfidencialidad();
    m_confidencialidad->refrescaConfidencialidad();
}

void EditCatClasifi::doLookup()
{
    organizacionBusca("Clasificación", "TB_CODIGO", m_dm.cdsClasifi());
}

// --- Contract types -------------------------------------------------------------------------------

EditCatContratos::EditCatContratos(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto,
                                   QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_contexto(contexto)
{
    // This dialog keeps the context, since the SAT contract types are asked of it later, in
    // conectaDatos.
    setObjectName(QStringLiteral("EditCatContratos"));
    setWindowTitle(QStringLiteral("Tipo de Contrato"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *raiz = new QVBoxLayout(areaEdicion());
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas);
    auto [generales, forma] = organizacionPagina(m_paginas, QStringLiteral("Generales"));
    FormaOrganizacion g(forma, generales, m_controles);
    VelaDBEdit *codigo = g.codigo("TB_CODIGO", "Código:");
    g.texto("TB_ELEMENT", "Descripción:");
    g.texto("TB_INGLES", "Inglés:");
    g.numero("TB_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);
    g.texto("TB_TEXTO", "Texto:");
    {
        // The duration reads "Duración: [n] Días".
        auto *dias = new VelaDBNumero(generales);
        dias->setObjectName(QStringLiteral("TB_DIAS"));
        dias->setMascaraNumerica(MascaraNumerica::mnDias);
        dias->setMaximumWidth(90);
        auto *fila = new QHBoxLayout();
        fila->addWidget(dias);
        fila->addWidget(new QLabel(QString::fromUtf8("Días"), generales));
        fila->addStretch(1);
        forma->addRow(QString::fromUtf8("Duración:"), fila);
        // The row was laid out by hand, so the control is also listed by hand; otherwise the
        // duration would be shown but not bound to TB_DIAS.
        m_controles.agrega(dias);
    }
    g.marca("TB_ACTIVO", "Activo:");
    m_confidencialidad = organizacionConfidencialidad(m_paginas, dataSource(), contexto.fuente, "TB_NIVEL0");
    auto *sat = new QWidget(m_paginas);
    auto *sRaiz = new QVBoxLayout(sat);
    auto *grupo = new QGroupBox(QStringLiteral(" Tipo de Contrato SAT "), sat);
    auto *sForma = new QFormLayout(grupo);
    FormaOrganizacion s(sForma, grupo, m_controles);
    m_sat = s.lookup("TB_SAT_CON", "Tipo:");
    sRaiz->addWidget(grupo);
    sRaiz->addStretch(1);
    m_paginas->addTab(sat, QStringLiteral("SAT"));
    setFirstControl(codigo);
    resize(520, 380);
}

// Lets go of the SAT table, which belongs to the context's tables and not to this dialog.
EditCatContratos::~EditCatContratos()
{
    m_sat->setLookupDataset(nullptr);
}

void EditCatContratos::conectaDatos()
{
    VelaLookupDataSet &contratos = m_dm.cdsContratos();
    contratos.conectar();
    dataSource()->setDataSet(&contratos);
    // Null when the context does not offer this table; the stored code is still bound by the next
    // line, just without a table to look it up in.
    m_sat->setLookupDataset(organizacionTabla(m_contexto, "cdsTipoContratoSat"));
    m_controles.enlaza(dataSource());
}

void EditCatContratos::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    m_paginas->setCurrentIndex(0);
    m_confidencialidad->cargaValoresConfidencialidad();
    m_confidencialidad->refrescaConfidencialidad();
}

void EditCatContratos::doLookup()
{
    organizacionBusca("Contrato", "TB_CODIGO", m_dm.cdsContratos());
}

// --- Fixed perceptions ----------------------------------------------------------------------------

EditCatOtrasPer::EditCatOtrasPer(DmCatalogos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditCatOtrasPer"));
    setWindowTitle(QStringLiteral("Percepciones Fijas"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);
    auto *forma = new QFormLayout(areaEdicion());
    forma->setContentsMargins(12, 10, 12, 10);
    FormaOrganizacion f(forma, areaEdicion(), m_controles);
    VelaDBEdit *codigo = f.codigo("TB_CODIGO", "Código:");
    f.texto("TB_ELEMENT", "Descripción:");
    f.texto("TB_INGLES", "Inglés:");
    f.numero("TB_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);
    f.texto("TB_TEXTO", "Texto:");
    {
        // The kind: two choices written as 0 and 1.
        auto *caja = new QWidget(areaEdicion());
        // The box carries the field's name but is not put in m_controles, so enlaza does not touch
        // it. Its two directions are done by hand: aplicaTipo shows the field in the buttons, and
        // the click handler writes the choice to the field.
        caja->setObjectName(QStringLiteral("TB_TIPO"));
        auto *fila = new QHBoxLayout(caja);
        fila->setContentsMargins(0, 0, 0, 0);
        auto *grupo = new QButtonGroup(caja);
        grupo->setObjectName(QStringLiteral("rgTipo"));
        const QString textos[] = {QStringLiteral("Cantidad Diaria"), QStringLiteral("Porcentaje de Salario")};
        // The button's id in the group is the value stored, 0 for a daily amount and 1 for a
        // percentage of the salary, so idClicked needs no translation.
        for (int i = 0; i < 2; ++i) {
            auto *opcion = new QRadioButton(textos[i], caja);
            opcion->setObjectName(QStringLiteral("TB_TIPO_%1").arg(i));
            grupo->addButton(opcion, i);
            fila->addWidget(opcion);
        }
        fila->addStretch(1);
        forma->addRow(QStringLiteral("Tipo:"), caja);
        // idClicked answers to clicks and not to setChecked, so aplicaTipo can set the buttons
        // from the data without coming back here and writing to the row.
        connect(grupo, &QButtonGroup::idClicked, this, [this](int id) {
            atrapaError(windowTitle(), [this, id] {
                ClientDataSet *ds = dataSource()->dataSet();
                if (ds == nullptr || !ds->isActive()) {
                    return;
                }
                Field &tipo = ds->field(QStringLiteral("TB_TIPO"));
                // A click on the choice already stored ends here, before the row is put in edit,
                // so it leaves nothing to save or cancel.
                if (tipo.asInteger() == id) {
                    return;
                }
                // The row has to be in edit before the field is written. By now Qt has already
                // moved the mark to the clicked button, so when the user has no right to modify,
                // aplicaTipo puts it back on the stored value.
                if (!editando()) {
                    if (!checkDerechos(kBitModificacion)) {
                        aplicaTipo();
                        return;
                    }
                    ds->edit();
                }
                tipo.setAsInteger(id);
            });
        });
    }
    // Each number is kept with its label, as aplicaTipo closes both. The same pairs serve
    // etiqueta(), which therefore knows just these three fields.
    for (const auto &[campo, etiqueta, mascara] :
         {std::tuple{"TB_MONTO", "Cantidad Diaria:", MascaraNumerica::mnPesos},
          std::tuple{"TB_TASA", "Porcentaje de Salario:", MascaraNumerica::mnTasa},
          std::tuple{"TB_TOPE", "Tope Diario", MascaraNumerica::mnPesos}}) {
        QWidget *w = f.numero(campo, etiqueta, mascara);
        m_etiquetas.emplace_back(w, f.ultimaEtiqueta());
    }
    f.lista("TB_IMSS", "IMSS:", ListasFijas::lfIMSSOtrasPer);
    f.lista("TB_ISPT", "ISPT:", ListasFijas::lfISPTOtrasPer);
    setFirstControl(codigo);
    // No field means that the row as a whole changed, by a move or a reload. Changes to other
    // fields cannot alter the rule and are passed over.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr || campo->fieldName() == QLatin1String("TB_TIPO")) {
            aplicaTipo();
        }
    });
    resize(480, 400);
}

// Looks among the pairs kept for the amounts and gives null for any other field, even when that
// field has a label on screen.
QLabel *EditCatOtrasPer::etiqueta(const QString &campo) const
{
    for (const auto &[w, l] : m_etiquetas) {
        if (w->objectName() == campo) {
            return l;
        }
    }
    return nullptr;
}

void EditCatOtrasPer::conectaDatos()
{
    VelaLookupDataSet &otras = m_dm.cdsOtrasPer();
    otras.conectar();
    dataSource()->setDataSet(&otras);
    m_controles.enlaza(dataSource());
    // Run once directly, so that buttons and amounts agree with the row even if binding reported
    // no change.
    aplicaTipo();
}

// Shows the kind in the radio buttons and opens the amounts that go with it. Kind 0 opens the
// daily amount and closes the percentage and the daily cap; kind 1 does the reverse. Without an
// active data set or without the field it counts as 0. It changes no data, so it may be run at any
// time.
void EditCatOtrasPer::aplicaTipo()
{
    ClientDataSet *ds = dataSource()->dataSet();
    const bool hay = ds != nullptr && ds->isActive() && ds->findField(QStringLiteral("TB_TIPO")) != nullptr;
    const int tipo = hay ? ds->field(QStringLiteral("TB_TIPO")).asInteger() : 0;
    if (auto *grupo = findChild<QButtonGroup *>(QStringLiteral("rgTipo"))) {
        if (QAbstractButton *b = grupo->button(tipo == 1 ? 1 : 0)) {
            b->setChecked(true);
        }
    }
    const bool monto = tipo == 0;
    for (const auto &[w, l] : m_etiquetas) {
        // The amount is the one control tied to kind 0; the percentage and the cap take the
        // opposite state.
        const bool abierto = w->objectName() == QLatin1String("TB_MONTO") ? monto : !monto;
        w->setEnabled(abierto);
        l->setEnabled(abierto);
    }
}

void EditCatOtrasPer::doLookup()
{
    organizacionBusca("Otras Percepciones", "TB_CODIGO", m_dm.cdsOtrasPer());
}

// --- Employer registrations -----------------------------------------------------------------------

EditCatRPatron::EditCatRPatron(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent)
    : BaseEdicionRenglon(parent)
    , m_dm(dm)
    , m_contexto(contexto)
{
    // The base class brings the page control with a data page, a detail page with its grid and
    // buttons, and a second data source for the detail. This constructor fills and renames those
    // parts and adds its own pages after them.
    setObjectName(QStringLiteral("EditCatRPatron"));
    setWindowTitle(QStringLiteral("Registros Patronales"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    // The header stands above the pages: the detail base's "Generales" page is the first page.
    auto *cabeza = new QFormLayout();
    cabeza->setContentsMargins(12, 8, 12, 4);
    FormaOrganizacion c(cabeza, areaEdicion(), m_controles);
    VelaDBEdit *codigo = c.codigo("TB_CODIGO", "Código:");
    c.marca("TB_ACTIVO", "Activo:");
    c.texto("TB_ELEMENT", "Descripción:");
    // Position 0 puts the header above what the base has already laid out, so the code and
    // description stay in view whichever page is open.
    if (auto *raiz = qobject_cast<QBoxLayout *>(areaEdicion()->layout())) {
        raiz->insertLayout(0, cabeza);
    }

    // The layout is installed directly on the base's data page, with two form layouts side by side
    // that share its width equally.
    auto *generales = new QHBoxLayout(datos());
    generales->setContentsMargins(12, 10, 12, 10);
    auto *izquierda = new QFormLayout();
    auto *derecha = new QFormLayout();
    generales->addLayout(izquierda, 1);
    generales->addLayout(derecha, 1);
    FormaOrganizacion g(izquierda, datos(), m_controles);
    g.texto("TB_INGLES", "Inglés:");
    g.numero("TB_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);
    g.texto("TB_TEXTO", "Texto:");
    g.texto("TB_NUMREG", "Registro Patronal:", 20);
    g.lista("TB_MODULO", "Módulo:", ListasFijas::lfRPatronModulo);
    m_razon = g.lookup("RS_CODIGO", "Razón Social:");
    g.texto("TB_CALLE", "Calle:", 50);
    g.texto("TB_NUMEXT", "# Exterior:", 10);
    g.texto("TB_NUMINT", "# Interior:", 10);
    FormaOrganizacion d(derecha, datos(), m_controles);
    d.texto("TB_COLONIA", "Colonia:");
    d.texto("TB_CIUDAD", "Ciudad:");
    m_entidad = d.lookup("TB_ENTIDAD", "Estado:");
    d.texto("TB_CODPOST", "Código Postal:", 8);
    d.texto("TB_TEL", "Teléfono:");
    d.texto("TB_FAX", "FAX:");
    d.texto("TB_EMAIL", "Correo electrónico:", 255);
    d.texto("TB_WEB", "Página de internet:", 255);

    // The premium page: class and fraction above the detail base's buttons and grid.
    pageControl()->setTabText(pageControl()->indexOf(tabla()), QStringLiteral("Prima de Riesgo"));
    if (auto *tRaiz = qobject_cast<QBoxLayout *>(tabla()->layout())) {
        auto *riesgo = new QFormLayout();
        riesgo->setContentsMargins(8, 8, 8, 4);
        FormaOrganizacion r(riesgo, tabla(), m_controles);
        QWidget *clase = r.lista("TB_CLASE", "Clase:", ListasFijas::lfClaseRiesgo);
        clase->setMaximumWidth(220);
        // Paired so that etiqueta() finds the label. aplicaReglas passes over this pair; of this
        // form it is the fraction that depends on the class.
        m_etiquetas.emplace_back(clase, r.ultimaEtiqueta());
        QWidget *fraccion = r.numero("TB_FRACC", "Fracción:", MascaraNumerica::mnDias);
        m_etiquetas.emplace_back(fraccion, r.ultimaEtiqueta());
        tRaiz->insertLayout(0, riesgo);
    }
    bbAgregar()->setText(QStringLiteral("Agregar Prima"));
    bbBorrar()->setText(QStringLiteral("Borrar Prima"));
    bbModificar()->setText(QStringLiteral("Modificar Prima"));

    auto *stps = new QWidget(pageControl());
    auto *sRaiz = new QVBoxLayout(stps);
    auto *calculo = new QGroupBox(QString::fromUtf8(" Cálculo de Prima de Riesgo: "), stps);
    auto *cForma = new QFormLayout(calculo);
    FormaOrganizacion s1(cForma, calculo, m_controles);
    s1.marca("TB_STYPS", "¿Acreditación STPS?:");
    sRaiz->addWidget(calculo);
    auto *dc4 = new QGroupBox(QStringLiteral(" Forma DC4 "), stps);
    auto *dForma = new QFormLayout(dc4);
    FormaOrganizacion s2(dForma, dc4, m_controles);
    s2.texto("TB_SIEM", "SIEM:");
    auto *presento = s2.marca("TB_PLANPRE", "Presentó Plan y Programas:");
    auto *pertenece = s2.marca("TB_PLANPER", "Pertenece al Plan y Programas:");
    QWidget *folio = s2.texto("TB_PLANFOL", "Folio de Plan y Programas:");
    m_etiquetas.emplace_back(folio, s2.ultimaEtiqueta());
    sRaiz->addWidget(dc4);
    sRaiz->addStretch(1);
    pageControl()->addTab(stps, QStringLiteral("STPS"));
    m_confidencialidad =
        organizacionConfidencialidad(pageControl(), dataSource(), m_contexto.fuente, "TB_NIVEL0");
    m_confidencialidad->seleccionar()->setObjectName(QStringLiteral("btSeleccionarConfiden"));
    setFirstControl(codigo);

    // The two ticks decide whether the folio is open. aplicaReglas reads the stored fields and not
    // the boxes, and the data source's own notice, connected next, covers the changes that come
    // from moving between rows.
    for (CheckTabla *plan : {presento, pertenece}) {
        connect(plan, &QCheckBox::clicked, this, &EditCatRPatron::aplicaReglas);
    }
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *) { aplicaReglas(); });
    resize(760, 520);
}

// The company names and the states are shared tables, so both lookups drop them before the base
// classes destroy the controls.
EditCatRPatron::~EditCatRPatron()
{
    m_razon->setLookupDataset(nullptr);
    m_entidad->setLookupDataset(nullptr);
}

// Covers the class, the fraction and the plan's folio, the three controls whose labels were kept;
// null for the rest.
QLabel *EditCatRPatron::etiqueta(const QString &campo) const
{
    for (const auto &[w, l] : m_etiquetas) {
        if (w->objectName() == campo) {
            return l;
        }
    }
    return nullptr;
}

void EditCatRPatron::conectaDatos()
{
    VelaLookupDataSet &razones = m_dm.cdsRSocial();
    razones.conectar();
    VelaLookupDataSet &registros = m_dm.cdsRPatron();
    registros.conectar();
    VelaLookupDataSet &primas = m_dm.cdsPRiesgo();
    // Titles are given before the grid's source receives the data set, so that the columns can
    // take them. A field that the data set does not have is skipped.
    for (const auto &[campo, titulo] :
         {std::pair{"RT_FECHA", "Fecha"}, std::pair{"RT_PRIMA", "Prima"}, std::pair{"RT_S", "S"},
          std::pair{"RT_I", "I"}, std::pair{"RT_D", "D"}, std::pair{"RT_N", "N"}, std::pair{"RT_M", "M"},
          std::pair{"RT_F", "F"}, std::pair{"RT_PTANT", "Prima Ant."}}) {
        if (Field *f = primas.findField(QString::fromLatin1(campo))) {
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
    // The code repeats the registration whose header is on screen, so it is kept out of the grid.
    if (Field *f = primas.findField(QStringLiteral("TB_CODIGO"))) {
        f->setVisible(false);
    }
    dataSource()->setDataSet(&registros);
    // Going through null makes the next line a change of data set even when the premiums were
    // still attached from an earlier connection.
    dsRenglon()->setDataSet(nullptr);
    dsRenglon()->setDataSet(&primas);
    m_razon->setLookupDataset(&razones);
    m_entidad->setLookupDataset(organizacionTabla(m_contexto, "cdsEstado"));
    m_controles.enlaza(dataSource());
    aplicaReglas();
}

void EditCatRPatron::showEvent(QShowEvent *event)
{
    BaseEdicionRenglon::showEvent(event);
    pageControl()->setCurrentIndex(0);
    m_confidencialidad->cargaValoresConfidencialidad();
    m_confidencialidad->refrescaConfidencialidad();
    // Run again at the end of the showing, after the base and the confidentiality page, so the
    // fraction and the folio end up as the current row requires.
    aplicaReglas();
}

// Two rules in one pass: the risk fraction needs a class, and the folio needs at least one of the
// two plan marks. With TB_CLASE = 0 the fraction is closed; with TB_PLANPER = "N" and TB_PLANPRE =
// "S" the folio is open. It only enables and disables: values already stored in a closed control
// stay in the row.
void EditCatRPatron::aplicaReglas()
{
    ClientDataSet *ds = dataSource()->dataSet();
    // An empty or closed data set has no row to judge. The readings below then give an empty text
    // or no field, and both controls end up closed.
    const bool hay = ds != nullptr && ds->isActive() && !ds->isEmpty();
    const auto texto = [&](const char *campo) {
        const Field *f = hay ? ds->findField(QString::fromLatin1(campo)) : nullptr;
        return f == nullptr ? QString() : f->asString();
    };
    const Field *clase = hay ? ds->findField(QStringLiteral("TB_CLASE")) : nullptr;
    const bool conClase = clase != nullptr && clase->asInteger() != 0;
    const bool conPlan =
        texto("TB_PLANPER") == QLatin1String("S") || texto("TB_PLANPRE") == QLatin1String("S");
    // The labels follow their controls. Pairs that match neither name, such as the class, keep the
    // state they have.
    for (const auto &[w, l] : m_etiquetas) {
        const QString campo = w->objectName();
        if (campo == QLatin1String("TB_FRACC")) {
            w->setEnabled(conClase);
            l->setEnabled(conClase);
        } else if (campo == QLatin1String("TB_PLANFOL")) {
            w->setEnabled(conPlan);
            l->setEnabled(conPlan);
        }
    }
}

// --- Positions ------------------------------------------------------------------------------------

EditCatPuestos::EditCatPuestos(DmCatalogos &dm, const ContextoEdicionOrganizacion &contexto, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("EditCatPuestos"));
    setWindowTitle(QStringLiteral("Puestos"));
    setIndexDerechos(kDerecho);
    setProperty("helpCtx", kAyuda);

    auto *raiz = new QVBoxLayout(areaEdicion());
    auto *cabeza = new QFormLayout();
    FormaOrganizacion c(cabeza, areaEdicion(), m_controles);
    VelaDBEdit *codigo = c.codigo("PU_CODIGO", "Código:");
    c.texto("PU_DESCRIP", "Descripción:");
    c.marca("PU_ACTIVO", "Activo:");
    raiz->addLayout(cabeza);
    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(m_paginas, 1);
    // Wraps the builder's lookup to note down which data set belongs to it. conectaDatos goes by
    // that list, so a lookup made directly with the builder on this dialog would be bound to its
    // field but left without a table.
    const auto lookup = [this](FormaOrganizacion &f, const char *campo, const char *etiqueta,
                               const char *fuente, bool soloActivos) {
        VelaDBKeyLookup *l = f.lookup(campo, etiqueta);
        l->setEditarSoloActivos(soloActivos);
        m_lookups.emplace_back(l, QString::fromLatin1(fuente));
        return l;
    };

    auto [generales, gForma] = organizacionPagina(m_paginas, QStringLiteral("Generales"));
    FormaOrganizacion g(gForma, generales, m_controles);
    g.lista("PU_TIPO", "Status:", ListasFijas::lfTipoPuesto);
    g.texto("PU_INGLES", "Inglés:");
    g.numero("PU_NUMERO", "Número:", MascaraNumerica::mnNumeroGlobal);
    g.texto("PU_TEXTO", "Texto:");
    g.texto("PU_SUB_CTA", "Subcuenta:");
    g.memo("PU_DETALLE", "Descripción\nde\nFunciones:");

    auto [contratacion, cForma] = organizacionPagina(m_paginas, QString::fromUtf8("Contratación"));
    FormaOrganizacion k(cForma, contratacion, m_controles);
    lookup(k, "PU_CLASIFI", "Clasificación:", "cdsClasifi", true);
    lookup(k, "PU_TURNO", "Turno:", "cdsTurnos", true);
    lookup(k, "PU_PATRON", "Registro Patronal:", "cdsRPatron", true);
    lookup(k, "PU_CONTRAT", "Tipo de Contrato:", "cdsContratos", true);
    lookup(k, "PU_AREA", "Area en Labor:", "cdsAreas", false);
    // Kept because its text is replaced on each showing by the name the company gives to its
    // areas.
    m_etiquetaArea = k.ultimaEtiqueta();
    // Three choices, not a check box: G leaves the decision to the company's global setting. The
    // same list serves the time card and the salary by tabulator.
    const QStringList global = {QString::fromUtf8("S=Sí"), QStringLiteral("N=No"),
                                QStringLiteral("G=Usar Global de Empresa")};
    k.letras("PU_CHECA", "Checa Tarjeta:", global);
    // Here the caption belongs to the box itself and the form row has none, which is why it does
    // not come from marca() and has to be named, valued and listed by hand.
    m_creaSup = new CheckTabla(QStringLiteral("Crear Supervisor"), contratacion);
    m_creaSup->setObjectName(QStringLiteral("PU_CREASUP"));
    m_creaSup->setValores(QStringLiteral("S"), QStringLiteral("N"));
    cForma->addRow(QString(), m_creaSup);
    m_controles.agrega(m_creaSup);

    auto [areas, aForma] = organizacionPagina(m_paginas, QStringLiteral("Areas"));
    FormaOrganizacion a(aForma, areas, m_controles);
    // All nine levels are created whatever the company uses; muestraNiveles later hides the
    // surplus. For n = 3 the field is PU_NIVEL3 and the table cdsNivel3, kept at index 2. The byte
    // arrays are locals because the builder takes bare pointers: they must live until the call has
    // copied the names.
    for (int n = 1; n <= 9; ++n) {
        const QByteArray campo = QStringLiteral("PU_NIVEL%1").arg(n).toLatin1();
        const QByteArray etiqueta = QStringLiteral("Nivel #%1:").arg(n).toLatin1();
        const QByteArray fuente = QStringLiteral("cdsNivel%1").arg(n).toLatin1();
        m_nivel[std::size_t(n - 1)] =
            lookup(a, campo.constData(), etiqueta.constData(), fuente.constData(), true);
        m_etiquetasNivel[std::size_t(n - 1)] = a.ultimaEtiqueta();
    }

    auto [salario, sForma] = organizacionPagina(m_paginas, QStringLiteral("Salario"));
    FormaOrganizacion s(sForma, salario, m_controles);
    s.letras("PU_AUTOSAL", "Salario por Tabulador:", global);
    s.numero("PU_SALARIO", "Salario:", MascaraNumerica::mnPesos);
    s.numero("PU_PER_VAR", "Promedio de Variables:", MascaraNumerica::mnPesos);
    s.letras("PU_ZONA_GE",
             "Zona Geográfica:", {QStringLiteral("A=A"), QStringLiteral("B=B"), QStringLiteral("C=C")});
    lookup(s, "PU_TABLASS", "Tabla de Prestaciones:", "cdsSSocial", true);
    auto *rango = new QGroupBox(QStringLiteral(" Rango Salarial "), salario);
    auto *rForma = new QFormLayout(rango);
    FormaOrganizacion r(rForma, rango, m_controles);
    for (const auto &[campo, etiqueta] :
         {std::pair{"PU_SAL_MIN", "Valor Mínimo:"}, std::pair{"PU_SAL_MED", "Valor Medio:"},
          std::pair{"PU_SAL_MAX", "Valor Máximo:"}, std::pair{"PU_SAL_EN1", "Encuesta #1:"},
          std::pair{"PU_SAL_EN2", "Encuesta #2:"}}) {
        r.numero(campo, etiqueta, MascaraNumerica::mnPesos);
    }
    sForma->addRow(rango);

    auto [organigrama, oForma] = organizacionPagina(m_paginas, QStringLiteral("Organigrama"));
    auto *presupuesto = new QGroupBox(QStringLiteral(" Presupuesto "), organigrama);
    auto *pForma = new QFormLayout(presupuesto);
    FormaOrganizacion o(pForma, presupuesto, m_controles);
    o.numero("PU_COSTO1", "Costo #1:", MascaraNumerica::mnPesosEmpresa);
    o.numero("PU_COSTO2", "Costo #2:", MascaraNumerica::mnPesosEmpresa);
    o.numero("PU_COSTO3", "Costo #3:", MascaraNumerica::mnPesosEmpresa);
    oForma->addRow(presupuesto);

    auto [sat, satForma] = organizacionPagina(m_paginas, QStringLiteral("SAT"));
    auto *riesgo = new QGroupBox(QStringLiteral(" Clase de Riesgo de Puesto SAT "), sat);
    auto *riForma = new QFormLayout(riesgo);
    FormaOrganizacion ri(riForma, riesgo, m_controles);
    lookup(ri, "PU_SAT_RSG", "Clave:", "cdsRiesgosPuestoSat", false);
    satForma->addRow(riesgo);

    auto [stps, stForma] = organizacionPagina(m_paginas, QStringLiteral("STPS"));
    auto *ocupaciones = new QGroupBox(QString::fromUtf8(" Catálogo Nacional de Ocupaciones "), stps);
    auto *ocForma = new QFormLayout(ocupaciones);
    FormaOrganizacion oc(ocForma, ocupaciones, m_controles);
    lookup(oc, "PU_CLAVE", "Clave (Área/Subarea):", "cdsOcupaNac", false);
    stForma->addRow(ocupaciones);

    m_confidencialidad =
        organizacionConfidencialidad(m_paginas, dataSource(), m_contexto.fuente, "PU_NIVEL0");

    auto *grupos = new QWidget(m_paginas);
    grupos->setObjectName(QStringLiteral("tsGrupoCompetencias"));
    auto *grRaiz = new QVBoxLayout(grupos);
    auto *botones = new QHBoxLayout();
    m_agregaGrupo = new QPushButton(QString::fromUtf8("Agregar Renglón"), grupos);
    m_agregaGrupo->setObjectName(QStringLiteral("bbAgregarGrupo"));
    m_borraGrupo = new QPushButton(QString::fromUtf8("Borrar Renglón"), grupos);
    m_borraGrupo->setObjectName(QStringLiteral("bbBorrarGrupo"));
    m_modificaGrupo = new QPushButton(QString::fromUtf8("Modificar Renglón"), grupos);
    m_modificaGrupo->setObjectName(QStringLiteral("bbModificarGrupo"));
    for (QPushButton *b : {m_agregaGrupo, m_borraGrupo, m_modificaGrupo}) {
        botones->addWidget(b);
    }
    botones->addStretch(1);
    grRaiz->addLayout(botones);
    // A source of its own for the group rows, apart from the position's dataSource(), so that
    // moving through the groups is not reported as a change of position.
    m_dsGrupos = new DataSource(this);
    m_gridGrupos = new VelaDbGrid(grupos);
    m_gridGrupos->setObjectName(QStringLiteral("GridGrupos"));
    grRaiz->addWidget(m_gridGrupos, 1);
    m_paginas->addTab(grupos, QStringLiteral("Grupo Competencias"));

    m_percepciones = new QPushButton(QStringLiteral("Percepciones &Fijas"), panelBotones());
    m_percepciones->setObjectName(QStringLiteral("bPercepciones"));
    m_herramientas = new QPushButton(QStringLiteral("&Herramientas"), panelBotones());
    m_herramientas->setObjectName(QStringLiteral("bHerramientas"));
    // Positions 0 and 1 put both buttons ahead of those that the base has placed in the panel.
    if (auto *panel = qobject_cast<QBoxLayout *>(panelBotones()->layout())) {
        panel->insertWidget(0, m_percepciones);
        panel->insertWidget(1, m_herramientas);
    }
    setFirstControl(codigo);
    organizacionSubCuentas(*this, m_dm.cdsPuestos(), "PU_CODIGO", "PU_SUB_CTA");

    connect(m_percepciones, &QPushButton::clicked, this,
            enSlot(this, [this] { PuestosCatalogos::setPuestoPercepcionesFijas(m_dm); }));
    connect(m_herramientas, &QPushButton::clicked, this,
            enSlot(this, [this] { PuestosCatalogos::setPuestoHerramientas(m_dm); }));
    connect(m_agregaGrupo, &QPushButton::clicked, this, enSlot(this, [this] { agregaRenglonGrupo(); }));
    connect(m_modificaGrupo, &QPushButton::clicked, this, enSlot(this, [this] { modificaRenglonGrupo(); }));
    connect(m_borraGrupo, &QPushButton::clicked, this, enSlot(this, [this] { borraRenglonGrupo(); }));
    // Reacts when the whole row changes, which is when another position comes on screen. An
    // insertion is left out here because habilitaControles filters the groups for it.
    connect(dataSource(), &DataSource::dataChanged, this, [this](const Field *campo) {
        if (campo == nullptr && !insertando()) {
            filtraGrupos();
        }
    });
    resize(820, 540);
}

EditCatPuestos::~EditCatPuestos()
{
    // Cut first: the steps below touch data sets, and a notice from the position's source could
    // still call filtraGrupos on a dialog that is being destroyed.
    disconnect(dataSource(), nullptr, this, nullptr);
    for (auto &[l, fuente] : m_lookups) {
        l->setLookupDataset(nullptr);
    }
    // The filter function captures this dialog but sits in a shared data set that outlives it.
    // Filtering is switched off and the function removed, as the next evaluation would otherwise
    // run with a pointer to a dialog that is gone.
    VelaClientDataSet &grupos = m_dm.cdsGpoCompPuesto();
    grupos.setFiltered(false);
    grupos.events().onFilterRecord = nullptr;
    m_dsGrupos->setDataSet(nullptr);
}

void EditCatPuestos::conectaDatos()
{
    for (auto &[l, fuente] : m_lookups) {
        // The company levels go straight to the context's tables. Any other name is asked of the
        // catalogues first, and of the context if they do not have it.
        VelaLookupDataSet *ds = fuente.startsWith(QLatin1String("cdsNivel")) ? nullptr : m_dm.lookup(fuente);
        if (ds == nullptr && m_contexto.tabla) {
            // The levels and the SAT and occupation catalogues belong to the lookup tables; only
            // the levels shown are connected.
            ds = m_contexto.tabla(fuente);
        }
        // isHidden tells what muestraNiveles hid on purpose; isVisible would also be false for
        // lookups on a page that is not open or before the dialog is on screen. A hidden level
        // still receives its data set but is not connected, which spares the reading.
        const bool visible = !l->isHidden() || !fuente.startsWith(QLatin1String("cdsNivel"));
        if (ds != nullptr && visible) {
            ds->conectar();
        }
        l->setLookupDataset(ds);
    }
    m_dm.cdsPuestosLookup().conectar();
    VelaLookupDataSet &puestos = m_dm.cdsPuestos();
    puestos.conectar();
    dataSource()->setDataSet(&puestos);
    m_controles.enlaza(dataSource());

    // The competency groups: their rows come with the reading of the competency groups'
    // catalogue, which the dialog connects; each row is shown when it belongs to the position on
    // screen. A catalogue that cannot be read leaves the page disabled, saying so.
    m_gruposIlegibles.clear();
    // A failure here is held back so that the rest of the position can still be edited. Its text
    // is kept for the tooltip that habilitaGrupos puts on the page, and was cleared just before so
    // that an old error does not survive a good reading.
    try {
        m_dm.cdsCatPerfiles().conectar();
    } catch (const std::exception &error) {
        m_gruposIlegibles = QString::fromUtf8(error.what());
    }
    VelaClientDataSet &grupos = m_dm.cdsGpoCompPuesto();
    // The function reads m_puestoGrupos each time a row is tested, so it need not be installed
    // again when the position changes. A row without the PU_CODIGO field is not shown. It has no
    // effect until filtraGrupos turns the filtering on.
    grupos.events().onFilterRecord = [this](ClientDataSet &d) {
        const Field *puesto = d.findField(QStringLiteral("PU_CODIGO"));
        return puesto != nullptr && puesto->asString() == m_puestoGrupos;
    };
    if (grupos.isActive()) {
        // The grid's columns are these; what else the rows carry stays out of sight.
        for (int i = 0; i < grupos.fieldCount(); ++i) {
            grupos.fieldAt(i).setVisible(false);
        }
        for (const auto &[campo, titulo, visible] :
             {std::tuple{"PU_CODIGO", "Puesto", false}, std::tuple{"CP_CODIGO", "Código", true},
              std::tuple{"CP_ELEMENT", "Grupo de Competencias", true}, std::tuple{"PP_PESO", "Peso", false},
              std::tuple{"PP_ACTIVO", "Activo", true}}) {
            if (Field *f = grupos.findField(QString::fromLatin1(campo))) {
                f->setDisplayLabel(QString::fromUtf8(titulo));
                f->setVisible(visible);
                // Compared through string_view because campo is a bare pointer, and == between
                // pointers would compare addresses. The group's name is shown but not typed in:
                // the row stores the group's code.
                if (std::string_view(campo) == "CP_ELEMENT") {
                    f->setReadOnly(true);
                }
            }
        }
        m_dsGrupos->setDataSet(&grupos);
    } else {
        m_dsGrupos->setDataSet(nullptr);
    }
    m_gridGrupos->setDataSet(grupos.isActive() ? &grupos : nullptr);
    // The columns in the page's order (the group's name is a lookup field, made after the others).
    QHeaderView *cabecera = m_gridGrupos->horizontalHeader();
    int destino = 0;
    // destino advances only when a title is found, so a missing column leaves no gap. If the model
    // gives Código, Activo, Grupo: Código stays at 0, Grupo moves from 2 to 1 and pushes Activo to
    // 2, where its own turn leaves it. visualIndex is asked anew each time because the earlier
    // moves have shifted the sections.
    for (const char *titulo : {"Código", "Grupo de Competencias", "Activo"}) {
        for (int c = 0; c < m_gridGrupos->model()->columnCount(); ++c) {
            if (m_gridGrupos->model()->headerData(c, Qt::Horizontal).toString() ==
                QString::fromUtf8(titulo)) {
                cabecera->moveSection(cabecera->visualIndex(c), destino++);
                break;
            }
        }
    }
    // The groups have just been attached, so they are narrowed at once to the position on screen.
    filtraGrupos();
}

// Shows the levels the company uses and hides the others with their labels: with 3, levels 1 to 3
// are shown and 4 to 9 hidden. It has to run before conectaDatos, which goes by what is hidden to
// decide which tables to connect.
void EditCatPuestos::muestraNiveles()
{
    // Held between 0 and 9 because there are nine controls: an answer of 12 counts as 9, and no
    // function as 0, which hides them all.
    const int niveles = m_contexto.numNiveles ? std::clamp(m_contexto.numNiveles(), 0, 9) : 0;
    for (int n = 1; n <= 9; ++n) {
        const bool visible = n <= niveles;
        m_nivel[std::size_t(n - 1)]->setVisible(visible);
        QLabel *etiqueta = m_etiquetasNivel[std::size_t(n - 1)];
        etiqueta->setVisible(visible);
        if (visible && m_contexto.nombreNivel) {
            etiqueta->setText(m_contexto.nombreNivel(n) + QLatin1Char(':'));
        }
    }
}

void EditCatPuestos::showEvent(QShowEvent *event)
{
    // The company may have changed since the last showing: its levels and the user's right are
    // read again before the data is connected.
    muestraNiveles();
    // Kept in a member because habilitaControles needs it whenever the dialog's state changes;
    // within one showing the right is not asked for again there.
    m_tieneDerecho = checkDerechos(kBitModificacion);
    BaseEdicion::showEvent(event);
    // A name of blanks counts as none. "Celda" gives "Celda en Labor:", and an empty setting "Area
    // en Labor:".
    const QString areas = m_contexto.globalTexto ? m_contexto.globalTexto(kGlobalAreas).trimmed() : QString();
    m_etiquetaArea->setText((areas.isEmpty() ? QStringLiteral("Area") : areas) +
                            QStringLiteral(" en Labor:"));
    m_paginas->setCurrentIndex(0);
    const bool supervisores = m_contexto.globalBooleano && m_contexto.globalBooleano(kGlobalSupervisores);
    m_creaSup->setEnabled(supervisores);
    m_confidencialidad->cargaValoresConfidencialidad();
    m_confidencialidad->refrescaConfidencialidad();
    // Called at the end so that the right read above takes effect on the buttons.
    habilitaControles();
}

// The base sets its own controls first, then the rules of this dialog. The two extra buttons need
// the right to modify and a position at rest: they work on a stored position, so they close while
// one is being edited or inserted.
void EditCatPuestos::habilitaControles()
{
    BaseEdicion::habilitaControles();
    const bool libre = m_tieneDerecho && !editando();
    m_percepciones->setEnabled(libre);
    m_herramientas->setEnabled(libre);
    if (m_creaSup != nullptr) {
        m_creaSup->setEnabled(m_contexto.globalBooleano && m_contexto.globalBooleano(kGlobalSupervisores));
    }
    // The counterpart of the dataChanged handler, which skips insertions: here the groups of the
    // position shown before are taken off the screen.
    if (insertando()) {
        filtraGrupos();
    }
    habilitaGrupos();
}

// The groups' page is open when their rows could be read and no position is being inserted, since
// a new one has no stored code to hang groups on. If they could not be read, the tooltip says so
// and adds the error when there is one; otherwise the tooltip is emptied.
void EditCatPuestos::habilitaGrupos()
{
    const bool abiertos = m_dm.cdsGpoCompPuesto().isActive();
    const bool activos = abiertos && !insertando();
    const QString hint =
        abiertos
            ? QString()
            : QString::fromUtf8("No se pudieron leer los grupos de competencias%1")
                  .arg(m_gruposIlegibles.isEmpty() ? QString() : QStringLiteral(": ") + m_gruposIlegibles);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_gridGrupos, m_agregaGrupo, m_borraGrupo, m_modificaGrupo}) {
        w->setEnabled(activos);
        w->setToolTip(hint);
    }
}

// Sets the code the filter compares with and has the rows tested again. During an insertion, or
// without a position, the code is empty, and rows that carry a position's code do not match it.
void EditCatPuestos::filtraGrupos()
{
    ClientDataSet *puestos = dataSource()->dataSet();
    const bool hay = puestos != nullptr && puestos->isActive() && !puestos->isEmpty() && !insertando();
    m_puestoGrupos = hay ? puestos->field(QStringLiteral("PU_CODIGO")).asString() : QString();
    VelaClientDataSet &grupos = m_dm.cdsGpoCompPuesto();
    // With a group row in edit the filter is left alone, so that the row is not taken from under
    // the user. The code above has been updated all the same.
    if (!grupos.isActive() || grupos.isEditing()) {
        return;
    }
    // The data set cannot know that m_puestoGrupos changed, since the function is the same.
    // Switching the filter off and on makes it evaluate the rows afresh.
    grupos.setFiltered(false);
    grupos.setFiltered(true);
    m_gridGrupos->resizeColumnsToContents();
}

// Does nothing when the groups are closed, a position is being inserted or there is no position.
// The position itself goes into edit first, so that the new group row falls within an edition of
// the dialog; without the right to modify, neither is touched.
void EditCatPuestos::agregaRenglonGrupo()
{
    VelaClientDataSet &grupos = m_dm.cdsGpoCompPuesto();
    VelaLookupDataSet &puestos = m_dm.cdsPuestos();
    if (!grupos.isActive() || insertando() || puestos.isEmpty()) {
        return;
    }
    if (!editando()) {
        if (!checkDerechos(kBitModificacion)) {
            return;
        }
        puestos.edit();
    }
    m_gridGrupos->setFocus(Qt::OtherFocusReason);
    grupos.append();
    // The code ties the row to the position on screen, and it is also what the filter asks for:
    // without it the new row would not be shown among the position's groups.
    grupos.field(QStringLiteral("PU_CODIGO")).setAsString(m_puestoGrupos);
}

// Like the adding, but it also needs a group row to work on. The position is put in edit before
// the group row, and the focus goes to the grid, where the row is edited.
void EditCatPuestos::modificaRenglonGrupo()
{
    VelaClientDataSet &grupos = m_dm.cdsGpoCompPuesto();
    VelaLookupDataSet &puestos = m_dm.cdsPuestos();
    if (!grupos.isActive() || grupos.isEmpty() || insertando()) {
        return;
    }
    if (!editando()) {
        if (!checkDerechos(kBitModificacion)) {
            return;
        }
        puestos.edit();
    }
    m_gridGrupos->setFocus(Qt::OtherFocusReason);
    grupos.edit();
}

// The position goes into edit before the row is removed, so the deletion too takes place within an
// edition of the dialog. Unlike the other two it leaves the focus where it is.
void EditCatPuestos::borraRenglonGrupo()
{
    VelaClientDataSet &grupos = m_dm.cdsGpoCompPuesto();
    VelaLookupDataSet &puestos = m_dm.cdsPuestos();
    if (!grupos.isActive() || grupos.isEmpty() || insertando()) {
        return;
    }
    if (!editando()) {
        if (!checkDerechos(kBitModificacion)) {
            return;
        }
        puestos.edit();
    }
    grupos.borrar();
}

void EditCatPuestos::doLookup()
{
    organizacionBusca("Puestos", "PU_CODIGO", m_dm.cdsPuestos());
}

// --- Installation ---------------------------------------------------------------------------------

namespace {

// Holds the installed context inside the DmCatalogos, which keeps it by this type. Both the
// installing and the creating of dialogs go through it, so each catalogue module has its own
// context.
struct EdicionOrganizacionEstado
{
    ContextoEdicionOrganizacion contexto;
};

} // namespace

// Matches the name against the data set names of the catalogue descriptors, so a renamed data set
// is followed without a change here. A name outside these six gives null, which leaves the caller
// free to try another maker of dialogs. The dialog is created without a parent, so its lifetime is
// in the hands of whoever receives it.
QDialog *creaEdicionOrganizacion(DmCatalogos &dm, const QString &dataSet)
{
    const ContextoEdicionOrganizacion &c = dm.estado<EdicionOrganizacionEstado>().contexto;
    const auto es = [&dataSet](Cds cds) { return dataSet == QLatin1String(descriptorCatalogo(cds).dataSet); };
    if (es(Cds::Puestos)) {
        return new EditCatPuestos(dm, c);
    }
    if (es(Cds::Turnos)) {
        return new EditCatTurnos(dm, c);
    }
    if (es(Cds::Clasifi)) {
        return new EditCatClasifi(dm, c);
    }
    if (es(Cds::Contratos)) {
        return new EditCatContratos(dm, c);
    }
    if (es(Cds::OtrasPer)) {
        return new EditCatOtrasPer(dm);
    }
    if (es(Cds::RPatron)) {
        return new EditCatRPatron(dm, c);
    }
    return nullptr;
}

// Returns the context held by the module and not a copy, so a later installation is seen through
// the same reference.
const ContextoEdicionOrganizacion &contextoEdicionOrganizacion(DmCatalogos &dm)
{
    return dm.estado<EdicionOrganizacionEstado>().contexto;
}

// Replaces the whole context, so functions that the new one leaves unset are not kept from the
// previous one. It should run before the dialogs are created: their constructors already take the
// confidentiality source from it.
void instalaEdicionOrganizacion(DmCatalogos &dm, ContextoEdicionOrganizacion contexto)
{
    dm.estado<EdicionOrganizacionEstado>().contexto = std::move(contexto);
}

} // namespace cardo
