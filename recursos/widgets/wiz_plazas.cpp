/*
 * Runs a wizard that creates one or more plazas for a puesto. Choosing the puesto fills the later
 * pages with its defaults; moving forward validates the current page and, before the page of
 * titulares, builds a working list with one row per new plaza. That list, shared through
 * DmRecursos, is where holders are assigned or removed. On execution the pages are read into the
 * parameter list, each list row is combined with those parameters into a pending row of cdsPlazas,
 * and the batch goes to PlazasRecursos in one call. The list must therefore exist before
 * execution, and the parameters must be loaded before the rows are built.
 */
#include "recursos/widgets/wiz_plazas.h"

#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/sql_filter.h"
#include "foundation/text_utils.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/plazas.h"
#include "recursos/widgets/controles_edicion.h"
#include "ui/core/cursor_espera.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kWpCaption = QStringLiteral("Registro de Plazas");
const QString kWpSinPuesto = QString::fromUtf8("El puesto no puede quedar vacío");
const QString kWpSinNombre = QString::fromUtf8("La Descripción no puede quedar vacía");
const QString kWpSinNumero = QStringLiteral("El número de plazas no puede ser 0 (Cero)");
const QString kWpFechas = QStringLiteral("La fecha final de vigencia debe ser mayor a la fecha de inicio");
// The markers take, in this order, the order number, the resulting length and the limit; each
// arg() call replaces the lowest marker still left, so the calls in validaParametros must keep
// that sequence.
const QString kWpNombreLargo = QString::fromUtf8(
    "La Descripción es demasiado larga: con un espacio y el número de plaza %1 ocupa %2 caracteres, y la "
    "plaza guarda %3");
const QString kWpCodigoLargo = QString::fromUtf8(
    "El Folio es demasiado largo: con el número de plaza %1 ocupa %2 caracteres, y la plaza guarda %3");
const QString kWpSinClasifi = QString::fromUtf8("La clasificación no puede quedar vacía");
const QString kWpSinTurno = QString::fromUtf8("El Turno no puede quedar vacío");
const QString kWpSinPatron = QString::fromUtf8("El Registro patronal no puede quedar vacío");
// Receives the level's caption without its trailing colon; antesDeMover strips it first.
const QString kWpSinNivel = QString::fromUtf8("El nivel %1 no puede quedar vacío");
const QString kWpBorraTitular = QStringLiteral("¿Desea borrar al titular de la plaza?");

// The widths of the position's description and code as the server keeps them.
constexpr int kWpAnchoNombre = 30;
constexpr int kWpAnchoCodigo = 20;

// The page has no parent yet; the QFormLayout installs itself as the page's layout, which is what
// wpForma later retrieves.
QWidget *wpPagina()
{
    auto *p = new QWidget;
    new QFormLayout(p);
    return p;
}

// Gives null for a page whose layout is not a QFormLayout, so use it on pages that come from
// wpPagina.
QFormLayout *wpForma(QWidget *pagina)
{
    return qobject_cast<QFormLayout *>(pagina->layout());
}

// The parent owns the control. The object name is the field or parameter name, which lets a
// control be found by the same key its value travels under.
template <class Control> Control *wpControl(const char *nombre, QWidget *padre)
{
    auto *c = new Control(padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

// A level that is not in use contributes an empty key even if puestoValido filled it in.
// isHidden() is needed rather than !isVisible(): a control on a page that is not currently on
// screen is also not visible, so at execution time every level would come out empty.
QString wpLlave(const VelaKeyLookup *l)
{
    return l->isHidden() ? QString() : l->llave().trimmed();
}

} // namespace

// Builds the pages and the navigation hooks only. Lookup tables, dates and other starting values
// wait for showEvent. The construye calls run in page order, and antesDeMover tells pages apart by
// their constants, so moving a page means checking both.
WizPlazas::WizPlazas(DmRecursos &dm, ServiciosWizPlazas servicios, QWidget *parent)
    : CxBaseWizard(parent)
    , m_dm(dm)
    , m_servicios(std::move(servicios))
{
    setObjectName(QStringLiteral("WizPlazas"));
    setWindowTitle(kWpCaption);
    setProperty("helpCtx", kAyuda);
    construyeParametros();
    construyeContratacion();
    construyeArea();
    construyeSalario();
    construyeGenerales();
    construyeTitulares();
    advertencia()->setText(
        QString::fromUtf8("Se crearan las nuevas plazas con los parámetros capturados. Presione "
                          "el botón 'Ejecutar' para iniciar el proceso."));
    // Both arguments are references: the handler can veto the move through puede or send it
    // elsewhere through pagina.
    wizard().setBeforeMove([this](int &pagina, bool &puede) { antesDeMover(pagina, puede); });
    // The grid needs the focus for its shortcuts to work, since eventFilter watches key presses
    // that arrive at the grid.
    wizard().setAfterMove([this] {
        if (wizard().esPaginaActual(Titulares)) {
            m_grid->setFocus();
        }
    });
    resize(640, 560);
}

VelaLookupDataSet *WizPlazas::tabla(const char *nombre) const
{
    return m_dm.lookupConectado(nombre);
}

// The hook is optional; without it the answer is false and the required fields of Contratación and
// Área are not enforced.
bool WizPlazas::usaPlazas() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.usaPlazas && c.usaPlazas();
}

// Lays out the first page, which the base class supplies, unlike the others, which are created
// here and added with agregaPagina.
void WizPlazas::construyeParametros()
{
    QWidget *p = paginaParametros();
    setEncabezado(
        p, QStringLiteral("Agregar Plazas"),
        QString::fromUtf8("Proceso que permite crear una o varias plazas en el organigrama de la empresa."));
    auto *forma = new QFormLayout(p);
    m_puesto = wpControl<VelaKeyLookup>("PU_CODIGO", p);
    m_puesto->setEditarSoloActivos(true);
    m_puesto->setMinimumWidth(360);
    agregaRenglon(forma, "Puesto:", m_puesto);
    m_codigo = wpControl<VelaEdit>("PL_CODIGO", p);
    // Ten characters here, matching the cut that puestoValido applies to the puesto's key; the
    // plaza's order number is appended later in creaPlazas.
    m_codigo->setMaxLength(10);
    agregaRenglon(forma, "Folio:", m_codigo);
    m_nombre = wpControl<VelaEdit>("PL_NOMBRE", p);
    // The field accepts the full stored width, but validaParametros also counts the space and
    // order number that will follow, so a text that fills it is turned down there.
    m_nombre->setMaxLength(kWpAnchoNombre);
    agregaRenglon(forma, "Descripción:", m_nombre);
    m_reporta = wpControl<VelaKeyLookup>("PL_REPORTA", p);
    m_reporta->setMinimumWidth(360);
    agregaRenglon(forma, "Reporta a:", m_reporta);
    m_tirep = wpControl<VelaKeyCombo>("PL_TIREP", p);
    m_tirep->setListaFija(ListasFijas::lfJIPlazaReporta);
    agregaRenglon(forma, "Relación:", m_tirep);
    m_numero = wpControl<VelaNumero>("NumeroPlazas", p);
    m_numero->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    agregaRenglon(forma, "Número de Plazas:", m_numero);
    auto *vigencia = new QGroupBox(QStringLiteral(" Vigencia "), p);
    auto *fv = new QFormLayout(vigencia);
    m_tipo = wpControl<VelaKeyCombo>("PL_TIPO", vigencia);
    m_tipo->setListaFija(ListasFijas::lfJITipoPlaza);
    agregaRenglon(fv, "Tipo:", m_tipo);
    m_inicio = wpControl<VelaFecha>("PL_FEC_INI", vigencia);
    agregaRenglon(fv, "Inicio:", m_inicio);
    m_vence = wpControl<QCheckBox>("ckVence", vigencia);
    m_vence->setText(QStringLiteral("Vence:"));
    m_fin = wpControl<VelaFecha>("PL_FEC_FIN", vigencia);
    fv->addRow(m_vence, m_fin);
    forma->addRow(vigencia);
    auto *omitir = new QPushButton(QString::fromUtf8("Omitir Configuración"), p);
    omitir->setObjectName(QStringLiteral("btnFinalizar"));
    omitir->setToolTip(QStringLiteral("Ir directamente a crear la lista de plazas"));
    forma->addRow(QString(), omitir);
    // clicked fires only for user action, not for setChecked(), so showEvent has to disable the
    // end date itself when it clears this box.
    connect(m_vence, &QCheckBox::clicked, this, [this] { venceClick(); });
    connect(m_puesto, &VelaKeyLookup::validKey, this, enSlot(this, [this] { puestoValido(); }));
    connect(omitir, &QPushButton::clicked, this, enSlot(this, [this] { omiteConfiguracion(); }));
}

// Lays out the contract data. The lambda returns each lookup with its label, but only
// Confidencialidad keeps the label, because validaParametros enables or disables the two together.
void WizPlazas::construyeContratacion()
{
    QWidget *p = wpPagina();
    QFormLayout *f = wpForma(p);
    m_nomina = wpControl<VelaKeyCombo>("PL_NOMINA", p);
    agregaRenglon(f, "Tipo de Nómina:", m_nomina);
    const auto lookup = [&](const char *campo, const char *etiqueta) {
        auto *l = wpControl<VelaKeyLookup>(campo, p);
        l->setMinimumWidth(360);
        l->setEditarSoloActivos(true);
        QLabel *lbl = agregaRenglon(f, etiqueta, l);
        return std::pair{l, lbl};
    };
    m_clasifi = lookup("PL_CLASIFI", "Clasificación:").first;
    m_turno = lookup("PL_TURNO", "Turno:").first;
    m_patron = lookup("PL_PATRON", "Registro Patronal:").first;
    m_contrat = lookup("PL_CONTRAT", "Tipo de Contrato:").first;
    m_area = lookup("PL_AREA", "Area:").first;
    std::tie(m_nivel0, m_nivel0Lbl) = lookup("PL_NIVEL0", "Confidencialidad:");
    // Overrides the true set by the lambda just above; this is the one lookup on the page not
    // restricted to active entries.
    m_nivel0->setEditarSoloActivos(false);
    m_checa = wpControl<QCheckBox>("PL_CHECA", p);
    agregaRenglon(f, "Checa Tarjeta:", m_checa);
    agregaPagina(p, QString::fromUtf8("Contratación"),
                 QString::fromUtf8("Datos de contratación de las plazas."));
}

// Creates a field for every possible level, PL_NIVEL1 up to kNiveles; showEvent then hides those
// beyond the number in use and captions the rest.
void WizPlazas::construyeArea()
{
    QWidget *p = wpPagina();
    QFormLayout *f = wpForma(p);
    for (int n = 1; n <= kNiveles; ++n) {
        const QByteArray campo = "PL_NIVEL" + QByteArray::number(n);
        auto *l = wpControl<VelaKeyLookup>(campo.constData(), p);
        l->setMinimumWidth(360);
        l->setEditarSoloActivos(true);
        // Levels count from 1 and the arrays from 0: PL_NIVEL3 sits at index 2, and its label at
        // the same index of the other array.
        m_niveles.at(std::size_t(n - 1)) = l;
        m_nivelesLbl.at(std::size_t(n - 1)) = agregaRenglon(f, "Nivel:", l);
    }
    agregaPagina(p, QString::fromUtf8("Área"), QString::fromUtf8("Niveles del organigrama de las plazas."));
}

// Lays out the salary page. Antes de mover has no check for it, so values here pass on as entered.
void WizPlazas::construyeSalario()
{
    QWidget *p = wpPagina();
    QFormLayout *f = wpForma(p);
    m_autoSal = wpControl<QCheckBox>("PL_AUTOSAL", p);
    agregaRenglon(f, " Salario por Tabulador:", m_autoSal);
    m_salario = wpControl<VelaNumero>("PL_SALARIO", p);
    m_salario->setMascaraNumerica(MascaraNumerica::mnPesosDiario);
    m_salarioLbl = agregaRenglon(f, "Salario:", m_salario);
    m_perVar = wpControl<VelaNumero>("PL_PER_VAR", p);
    m_perVar->setMascaraNumerica(MascaraNumerica::mnPesosDiario);
    agregaRenglon(f, "Promedio de  Variables:", m_perVar);
    m_tablaSS = wpControl<VelaKeyLookup>("PL_TABLASS", p);
    m_tablaSS->setMinimumWidth(360);
    m_tablaSS->setEditarSoloActivos(true);
    agregaRenglon(f, "Tabla de Prestaciones:", m_tablaSS);
    m_zona = wpControl<VelaKeyCombo>("PL_ZONA_GE", p);
    // The order matters: puestoValido selects A, B and C as 0, 1 and 2, and cargaParametros takes
    // the first letter of the text shown.
    m_zona->setLista({QStringLiteral("A=A"), QStringLiteral("B=B"), QStringLiteral("C=C")});
    agregaRenglon(f, "Zona Geográfica:", m_zona);
    // toggled also fires when puestoValido changes the box, so a puesto paid by tabulador locks
    // the salary field without a click. The amount stays in the field and is still sent.
    connect(m_autoSal, &QCheckBox::toggled, this, [this](bool on) {
        m_salario->setEnabled(!on);
        m_salarioLbl->setEnabled(!on);
    });
    agregaPagina(p, QStringLiteral("Salario"), QStringLiteral("Salario de las plazas."));
}

void WizPlazas::construyeGenerales()
{
    QWidget *p = wpPagina();
    QFormLayout *f = wpForma(p);
    m_ingles = wpControl<VelaEdit>("PL_INGLES", p);
    m_ingles->setMaxLength(30);
    agregaRenglon(f, "Inglés:", m_ingles);
    m_numeroGeneral = wpControl<VelaNumero>("PL_NUMERO", p);
    m_numeroGeneral->setMascaraNumerica(MascaraNumerica::mnPesos);
    agregaRenglon(f, "Número:", m_numeroGeneral);
    m_texto = wpControl<VelaEdit>("PL_TEXTO", p);
    m_texto->setMaxLength(30);
    agregaRenglon(f, "Texto:", m_texto);
    m_subCuenta = wpControl<VelaEdit>("PL_SUB_CTA", p);
    m_subCuenta->setMaxLength(30);
    agregaRenglon(f, "SubCuenta:", m_subCuenta);
    agregaPagina(p, QStringLiteral("Generales"), QStringLiteral("Datos generales de las plazas."));
}

// Lays out the holders page. The grid has no data here; generaListaPlazas attaches the list each
// time it is built.
void WizPlazas::construyeTitulares()
{
    auto *p = new QWidget;
    auto *caja = new QVBoxLayout(p);
    m_grid = new VelaDbGrid(p);
    m_grid->setObjectName(QStringLiteral("gridEmpleados"));
    caja->addWidget(m_grid, 1);
    auto *botones = new QHBoxLayout();
    auto *asignar = new QPushButton(QStringLiteral("&Asignar Titular"), p);
    asignar->setObjectName(QStringLiteral("BBAgregar"));
    auto *eliminar = new QPushButton(QStringLiteral("&Eliminar Titular"), p);
    eliminar->setObjectName(QStringLiteral("BBBorrar"));
    m_eliminar = eliminar;
    botones->addWidget(asignar);
    botones->addWidget(eliminar);
    botones->addStretch();
    caja->addLayout(botones);
    connect(asignar, &QPushButton::clicked, this, enSlot(this, [this] { asignaTitular(); }));
    connect(eliminar, &QPushButton::clicked, this, enSlot(this, [this] { eliminaTitular(); }));
    m_grid->installEventFilter(this);
    m_eliminar->setEnabled(false);
    // The delete button depends on the current row, so it is recomputed both when the row changes
    // and when data changes under the same row. These connections are made once and last as long
    // as the grid keeps these model objects.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { habilitaEliminar(); });
    connect(m_grid->tableModel(), &QAbstractItemModel::dataChanged, this, [this] { habilitaEliminar(); });
    agregaPagina(p, QStringLiteral("Asignar titulares"),
                 QStringLiteral("Asigne los titulares a las plazas creadas."));
}

// Offers the two buttons' actions from the keyboard: Ctrl+B or Ctrl+F assigns a holder, Delete or
// Shift+Delete removes one. Handled keys are consumed, so the grid does not act on them as well.
bool WizPlazas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Keys from the numeric pad carry an extra modifier; dropping it lets the pad's Delete
        // compare equal to NoModifier.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        const bool asigna =
            mods == Qt::ControlModifier && (tecla->key() == Qt::Key_B || tecla->key() == Qt::Key_F);
        // Key presses reach the grid itself only outside cell editing (an editor takes its own).
        const bool elimina =
            tecla->key() == Qt::Key_Delete && (mods == Qt::ShiftModifier || mods == Qt::NoModifier);
        if (asigna || elimina) {
            // An exception must not escape from an event handler into Qt's event loop, so errors
            // are caught here and reported under the window's title.
            atrapaError(windowTitle(), [&] {
                if (asigna) {
                    asignaTitular();
                } else {
                    eliminaTitular();
                }
            });
            return true;
        }
    }
    return CxBaseWizard::eventFilter(watched, event);
}

// Enables removal only when the current row shows a holder's name. eliminaTitular repeats the same
// test, because the keyboard reaches it without going through the button.
void WizPlazas::habilitaEliminar()
{
    const VelaClientDataSet &lista = m_dm.cdsListaEmpPlazas();
    m_eliminar->setEnabled(lista.isActive() && !lista.isEmpty() &&
                           !lista.field(QStringLiteral("PRETTYNAME")).asString().trimmed().isEmpty());
}

// Connects the lookups and resets the starting values on show. Hooks in the context and state are
// optional, and each has a fallback: no levels, an empty date, an empty nómina list or period 0.
void WizPlazas::showEvent(QShowEvent *event)
{
    CxBaseWizard::showEvent(event);
    const CursorEspera espera;
    const ContextoRecursos &c = m_dm.contexto();
    m_puesto->setLookupDataset(tabla("cdsPuestos"));
    m_clasifi->setLookupDataset(tabla("cdsClasifi"));
    m_turno->setLookupDataset(tabla("cdsTurnos"));
    m_patron->setLookupDataset(tabla("cdsRPatron"));
    m_contrat->setLookupDataset(tabla("cdsContratos"));
    m_area->setLookupDataset(tabla("cdsAreas"));
    m_tablaSS->setLookupDataset(tabla("cdsSSocial"));
    m_nivel0->setLookupDataset(tabla("cdsNivel0"));
    m_reporta->setLookupDataset(&m_dm.cdsPlazasLookup());
    const EstadoPlazas &e = m_dm.estado<EstadoPlazas>();
    // Capped at the number of fields that exist. With four levels in use, 1 to 4 are shown and
    // connected and the rest are hidden; without the hook all are hidden.
    const int niveles = e.numNiveles ? std::min(e.numNiveles(), int(kNiveles)) : 0;
    for (int n = 1; n <= kNiveles; ++n) {
        const bool visible = n <= niveles;
        VelaKeyLookup *l = m_niveles.at(std::size_t(n - 1));
        l->setVisible(visible);
        m_nivelesLbl.at(std::size_t(n - 1))->setVisible(visible);
        if (visible) {
            // The temporary QByteArray lives until the end of the full statement, so the pointer
            // stays valid during the call to tabla.
            l->setLookupDataset(tabla(QByteArray("cdsNivel" + QByteArray::number(n)).constData()));
            if (e.nombreNivel) {
                m_nivelesLbl.at(std::size_t(n - 1))->setText(e.nombreNivel(n) + QLatin1Char(':'));
            }
        }
    }
    const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
    m_inicio->setValue(hoy);
    // One day after the start, so that ticking Vence without touching the dates already satisfies
    // the strict comparison in validaParametros.
    m_fin->setValue(DateTime(hoy.days() + 1));
    m_vence->setChecked(false);
    m_fin->setEnabled(false);
    m_numero->setValue(1);
    m_tipo->setValor(0);
    m_tirep->setValor(0);
    // Proposes the superior used in the last successful run; zero or less means there is nothing
    // to propose.
    if (m_reportaA > 0) {
        m_reporta->setValor(m_reportaA);
    }
    m_nomina->setLista(m_servicios.tiposNomina ? m_servicios.tiposNomina() : QStringList());
    m_nomina->setValor(c.periodoTipo ? c.periodoTipo() : 0);
    m_zona->setValor(0);
    m_finalizar = false;
    m_puesto->setFocus();
}

// Unticking only disables the end date and keeps its value; cargaParametros ignores it while the
// box is clear. Ticking with an empty end date proposes the day after the start.
void WizPlazas::venceClick()
{
    m_fin->setEnabled(m_vence->isChecked());
    if (m_vence->isChecked() && m_fin->value().isEmpty()) {
        m_fin->setValue(DateTime(m_inicio->value().days() + 1));
    }
}

// Copies the puesto's defaults into the controls of every page except Generales. It overwrites
// whatever was there, so choosing another puesto discards earlier edits to those fields.
void WizPlazas::puestoValido()
{
    VelaLookupDataSet *puestos = m_puesto->lookupDataset();
    const QString puesto = m_puesto->llave().trimmed();
    // The row must be located first: the values below are read from the lookup's current record.
    // With no key, no dataset or no match, the controls stay as they were.
    if (puesto.isEmpty() || puestos == nullptr ||
        !puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        return;
    }
    // A column absent from the lookup reads as empty text, which clears a key field and gives zero
    // for an amount.
    const auto campo = [puestos](const char *nombre) {
        const Field *f = puestos->findField(QLatin1String(nombre));
        return f == nullptr ? QString() : f->asString();
    };
    m_nombre->setValue(m_puesto->descripcion().left(kWpAnchoNombre));
    m_codigo->setValue(puesto.left(10));
    m_clasifi->setLlave(campo("PU_CLASIFI"));
    m_turno->setLlave(campo("PU_TURNO"));
    m_patron->setLlave(campo("PU_PATRON"));
    m_contrat->setLlave(campo("PU_CONTRAT"));
    m_area->setLlave(campo("PU_AREA"));
    for (int n = 1; n <= kNiveles; ++n) {
        m_niveles.at(std::size_t(n - 1))
            ->setLlave(campo(QByteArray("PU_NIVEL" + QByteArray::number(n)).constData()));
    }
    m_tablaSS->setLlave(campo("PU_TABLASS"));
    m_salario->setValue(campo("PU_SALARIO").toDouble());
    m_perVar->setValue(campo("PU_PER_VAR").toDouble());
    const ContextoRecursos &c = m_dm.contexto();
    const QString usuario = c.confidencialidadUsuario ? c.confidencialidadUsuario() : QString();
    QString nivel0;
    // PU_NIVEL0 may hold several keys separated by commas. The first one that listasSeIntersectan
    // matches with the user's own list wins; if none does, the field is left empty.
    for (const QString &n : campo("PU_NIVEL0").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (listasSeIntersectan(n.trimmed(), usuario)) {
            nivel0 = n.trimmed();
            break;
        }
    }
    m_nivel0->setLlave(nivel0);
    // For PU_CHECA and PU_AUTOSAL, G defers to the global setting with the given number, S means
    // yes and anything else means no. Without the hook, G also counts as no.
    const auto booleano = [&c](int global) { return c.globalBooleano && c.globalBooleano(global); };
    const QString checa = campo("PU_CHECA");
    m_checa->setChecked(checa == QLatin1String("G") ? booleano(89) : checa == QLatin1String("S"));
    const QString autoSal = campo("PU_AUTOSAL");
    m_autoSal->setChecked(autoSal == QLatin1String("G") ? booleano(92) : autoSal == QLatin1String("S"));
    const QString zona = campo("PU_ZONA_GE");
    // Any value other than A or B, an empty one included, selects C.
    m_zona->setValor(zona == QLatin1String("A") ? 0 : zona == QLatin1String("B") ? 1 : 2);
}

// Checks the first page, stopping at the first failure with the focus of the error on its control.
// Once all passes it also prepares Confidencialidad for the pages that follow.
bool WizPlazas::validaParametros()
{
    if (m_puesto->llave().trimmed().isEmpty()) {
        return errorEnControl(kWpSinPuesto, m_puesto);
    }
    if (m_nombre->value().trimmed().isEmpty()) {
        return errorEnControl(kWpSinNombre, m_nombre);
    }
    const int numero = int(m_numero->value());
    // Negative numbers are refused with the same message as zero.
    if (numero < 1) {
        return errorEnControl(kWpSinNumero, m_numero);
    }
    // The comparison is strict: a plaza that starts and ends on the same date is refused. The end
    // date is not looked at when Vence is clear.
    if (m_vence->isChecked() && !(m_inicio->value() < m_fin->value())) {
        return errorEnControl(kWpFechas, m_fin);
    }
    // The description and code of the last position are the longest: refused rather than cut.
    const int ultima = PlazasRecursos(m_dm).getMaxOrdenPlazas(m_puesto->llave().trimmed()) + numero;
    const QString orden = rellenaCeros(QString::number(ultima), 3);
    // The 1 is the space that generaListaPlazas puts before the number. If the highest order is
    // 118 and 5 plazas are asked for, the last is 123: a description of 26 characters gives 26 + 1
    // + 3 = 30 and passes, while 27 gives 31 and is refused. Past order 999 the room shrinks by
    // one more.
    const int largoNombre = int(m_nombre->value().size() + 1 + orden.size());
    if (largoNombre > kWpAnchoNombre) {
        return errorEnControl(kWpNombreLargo.arg(orden).arg(largoNombre).arg(kWpAnchoNombre), m_nombre);
    }
    const int largoCodigo = int(m_codigo->value().size() + orden.size());
    if (largoCodigo > kWpAnchoCodigo) {
        return errorEnControl(kWpCodigoLargo.arg(orden).arg(largoCodigo).arg(kWpAnchoCodigo), m_codigo);
    }
    QString filtroNivel0;
    // nivel0 also fills in the filter, so it has to run before the field and label are enabled and
    // setFiltro is called.
    const bool nivel0 = PlazasRecursos(m_dm).nivel0(filtroNivel0);
    m_nivel0->setEnabled(nivel0);
    m_nivel0Lbl->setEnabled(nivel0);
    m_nivel0->setFiltro(filtroNivel0);
    return true;
}

// Decides whether a forward move may happen and does the work that goes with it. Pages without a
// branch, such as Salario, let the move through.
void WizPlazas::antesDeMover(int &pagina, bool &puede)
{
    // Going back is never checked, so the user can return from a page that is still incomplete.
    if (!wizard().adelante()) {
        return;
    }
    if (wizard().esPaginaActual(Parametros)) {
        puede = validaParametros();
        // The shortcut skips the intermediate pages, Generales among them, so the list that is
        // normally built on leaving Generales has to be built here.
        if (puede && m_finalizar) {
            generaListaPlazas();
            pagina = Titulares;
        }
    } else if (wizard().esPaginaActual(Contratacion) && usaPlazas()) {
        if (m_clasifi->llave().trimmed().isEmpty()) {
            puede = errorEnControl(kWpSinClasifi, m_clasifi);
        } else if (m_turno->llave().trimmed().isEmpty()) {
            puede = errorEnControl(kWpSinTurno, m_turno);
        } else if (m_patron->llave().trimmed().isEmpty()) {
            puede = errorEnControl(kWpSinPatron, m_patron);
        }
    } else if (wizard().esPaginaActual(Area) && usaPlazas()) {
        // The loop ends at the first empty level, so one message appears at a time. Hidden levels
        // are not required.
        for (int n = 1; n <= kNiveles && puede; ++n) {
            VelaKeyLookup *l = m_niveles.at(std::size_t(n - 1));
            if (!l->isHidden() && l->llave().trimmed().isEmpty()) {
                QString nombre = m_nivelesLbl.at(std::size_t(n - 1))->text();
                // Removes the colon that the caption ends with, so that "Planta:" reads as
                // "Planta" inside the message.
                nombre.chop(1);
                puede = errorEnControl(kWpSinNivel.arg(nombre), l);
            }
        }
    } else if (wizard().esPaginaActual(Generales)) {
        generaListaPlazas();
    }
}

// Jumps from the first page to the holders by way of an ordinary forward move, so validaParametros
// still applies. The flag is what tells antesDeMover to change the destination.
void WizPlazas::omiteConfiguracion()
{
    m_finalizar = true;
    // The flag lasts for this one move. If it stayed set after a failed validation or an
    // exception, the next ordinary advance would skip pages too.
    const auto limpia = qScopeGuard([this] { m_finalizar = false; });
    wizard().siguiente();
}

// Prepares the working list, numbering the new plazas after the highest order the puesto already
// has. creaPlazas later copies these numbers and names instead of working them out again.
void WizPlazas::generaListaPlazas()
{
    PlazasRecursos plazas(m_dm);
    VelaClientDataSet &lista = m_dm.cdsListaEmpPlazas();
    // The grid is detached while the list is rebuilt and attached again only when rows and column
    // captions are ready.
    m_grid->setDataSet(nullptr);
    plazas.crearListaPlazas();
    {
        // Notifications are held back just for this block; they must be active again before the
        // grid is attached below.
        const ClientDataSet::ControlsDisabled quieto(lista);
        const int a = plazas.getMaxOrdenPlazas(m_puesto->llave().trimmed());
        const int numero = int(m_numero->value());
        // With a highest order of 118 and three plazas, the rows get 119, 120 and 121, and the
        // description "Cajero" becomes "Cajero 119" and so on.
        for (int i = 1; i <= numero; ++i) {
            lista.append();
            lista.field(QStringLiteral("PL_ORDEN")).setAsInteger(a + i);
            lista.field(QStringLiteral("PL_NOMBRE"))
                .setAsString(m_nombre->value().trimmed() + QLatin1Char(' ') +
                             rellenaCeros(QString::number(a + i), 3));
            lista.post();
        }
        lista.first();
    }
    lista.field(QStringLiteral("PL_ORDEN")).setDisplayLabel(QStringLiteral("# Plaza"));
    lista.field(QStringLiteral("CB_CODIGO")).setDisplayLabel(QString::fromUtf8("Número"));
    lista.field(QStringLiteral("PRETTYNAME")).setDisplayLabel(QStringLiteral("Nombre"));
    lista.field(QStringLiteral("PL_NOMBRE")).setDisplayLabel(QString::fromUtf8("Descripción"));
    m_grid->setDataSet(&lista);
    // CB_CODIGO is not in this list, so a holder's number can also be typed straight into the
    // grid.
    m_grid->tableModel()->setColumnasSoloLectura(
        {QStringLiteral("PL_ORDEN"), QStringLiteral("PRETTYNAME"), QStringLiteral("PL_NOMBRE")});
    m_grid->resizeColumnsToContents();
    // The holder's name comes later: its column has room for it from the start.
    m_grid->setColumnWidth(m_grid->tableModel()->columnOf(QStringLiteral("PRETTYNAME")), 240);
    habilitaEliminar();
}

// Looks up an employee and makes them the holder of the current row, then moves on to the next row
// so that several can be assigned in succession. Does nothing without a list or a search service.
void WizPlazas::asignaTitular()
{
    VelaClientDataSet &lista = m_dm.cdsListaEmpPlazas();
    if (!lista.isActive() || lista.isEmpty() || !m_servicios.buscaEmpleado) {
        return;
    }
    PlazasRecursos plazas(m_dm);
    // The filter is refreshed only when no row is being edited; otherwise the one kept in the
    // shared state from before is used.
    if (lista.state() == DataSetState::Browse) {
        plazas.llenaFiltroEmpleados(lista);
    }
    const QString otros = plazas.estado().filtroEmpleadosPlaza;
    // Only employees with no plaza are offered. The extra condition is joined with AND only when
    // there is one, since a dangling AND would be invalid in the filter.
    const QString filtro =
        otros.isEmpty() ? QStringLiteral("CB_PLAZA = 0") : QStringLiteral("CB_PLAZA = 0 AND %1").arg(otros);
    int numero = 0;
    // A cancelled search or a number that is not positive leaves the row untouched.
    if (!m_servicios.buscaEmpleado(filtro, numero) || numero <= 0) {
        return;
    }
    if (!lista.isEditing()) {
        lista.edit();
    }
    // If setting or posting the number throws, the row goes back to its previous values instead of
    // staying half edited. It is dismissed right after the post, before moving to the next row.
    auto deshace = qScopeGuard([&lista] { lista.cancel(); });
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
    lista.post();
    deshace.dismiss();
    lista.next();
    habilitaEliminar();
}

// Leaves the current plaza without a holder after confirmation, for which No is the default
// button. A row with no name shown is ignored, so the question is not asked in vain.
void WizPlazas::eliminaTitular()
{
    VelaClientDataSet &lista = m_dm.cdsListaEmpPlazas();
    if (!lista.isActive() || lista.isEmpty() ||
        lista.field(QStringLiteral("PRETTYNAME")).asString().trimmed().isEmpty()) {
        return;
    }
    if (!dialogoConfirma(QString::fromUtf8("¡Atención!"), kWpBorraTitular, 0, MsgDlgBtn::mbNo)) {
        return;
    }
    const CursorEspera espera;
    if (!lista.isEditing()) {
        lista.edit();
    }
    // The number and the name are cleared together: zero stands for no holder, and the empty name
    // is what habilitaEliminar reads to disable the button.
    lista.field(QStringLiteral("CB_CODIGO")).setAsInteger(0);
    lista.field(QStringLiteral("PRETTYNAME")).setAsString(QString());
    lista.post();
    habilitaEliminar();
}

// Gathers the pages into the parameter list. The parameter names matter: creaPlazas looks up most
// of them by the name of the destination field, so a new field needs the same name here and in
// kCopiados.
void WizPlazas::cargaParametros()
{
    VelaParams &p = parameterList();
    // Starts from an empty list so that nothing from an earlier attempt remains.
    p = VelaParams();
    p.addInteger(QStringLiteral("NumeroPlazas"), int(m_numero->value()));
    p.addString(QStringLiteral("PU_CODIGO"), m_puesto->llave().trimmed());
    p.addString(QStringLiteral("PL_CODIGO"), m_codigo->value().trimmed());
    p.addString(QStringLiteral("PL_NOMBRE"), m_nombre->value().trimmed());
    // A negative value from the lookup is sent as 0, the value for no superior; showEvent treats 0
    // the same way.
    p.addInteger(QStringLiteral("PL_REPORTA"), std::max(0, m_reporta->valor()));
    p.addInteger(QStringLiteral("PL_TIPO"), m_tipo->valor());
    p.addInteger(QStringLiteral("PL_TIREP"), m_tirep->valor());
    p.addDate(QStringLiteral("PL_FEC_INI"), m_inicio->value());
    // An empty date means the plaza does not expire, whatever date the disabled control still
    // holds.
    p.addDate(QStringLiteral("PL_FEC_FIN"), m_vence->isChecked() ? m_fin->value() : DateTime());
    p.addString(QStringLiteral("PL_CLASIFI"), m_clasifi->llave().trimmed());
    p.addString(QStringLiteral("PL_TURNO"), m_turno->llave().trimmed());
    p.addString(QStringLiteral("PL_PATRON"), m_patron->llave().trimmed());
    p.addString(QStringLiteral("PL_NIVEL0"), m_nivel0->llave().trimmed());
    p.addString(QStringLiteral("PL_CONTRAT"), m_contrat->llave().trimmed());
    p.addString(QStringLiteral("PL_AREA"), m_area->llave().trimmed());
    p.addString(QStringLiteral("PL_CHECA"), m_checa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Travels as text; creaPlazas turns it into a number if the destination field is an integer.
    p.addString(QStringLiteral("PL_NOMINA"), QString::number(m_nomina->valor()));
    for (int n = 1; n <= kNiveles; ++n) {
        p.addString(QStringLiteral("PL_NIVEL%1").arg(n), wpLlave(m_niveles.at(std::size_t(n - 1))));
    }
    p.addString(QStringLiteral("PL_AUTOSAL"),
                m_autoSal->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    p.addFloat(QStringLiteral("PL_SALARIO"), m_salario->value());
    p.addFloat(QStringLiteral("PL_PER_VAR"), m_perVar->value());
    p.addString(QStringLiteral("PL_TABLASS"), m_tablaSS->llave().trimmed());
    p.addString(QStringLiteral("PL_ZONA_GE"), m_zona->currentText().left(1));
    p.addString(QStringLiteral("PL_INGLES"), m_ingles->value());
    p.addInteger(QStringLiteral("PL_NUMERO"), int(m_numeroGeneral->value()));
    p.addString(QStringLiteral("PL_TEXTO"), m_texto->value());
    p.addString(QStringLiteral("PL_SUB_CTA"), m_subCuenta->value());
    VelaParams &d = descripciones();
    d = VelaParams();
    d.addString(QStringLiteral("Puesto"), m_codigo->value());
    d.addString(QString::fromUtf8("Descripción puesto"), m_nombre->value());
    d.addInteger(QString::fromUtf8("Número de Plazas"), int(m_numero->value()));
}

// Turns each row of the list into a pending insertion in cdsPlazas: order, name and holder come
// from the list, the rest from the parameters. Nothing is sent here. Errors propagate to
// ejecutarWizard, whose guard discards the rows.
void WizPlazas::creaPlazas()
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    VelaClientDataSet &lista = m_dm.cdsListaEmpPlazas();
    // The dataset must be open for its fields to exist before it is emptied and filled.
    if (!plazas.isActive()) {
        PlazasRecursos(m_dm).refrescaPlaza(0, false);
    }
    // Emptying and then merging the change log leaves no pending changes, so the batch that is
    // sent holds just the rows appended below.
    plazas.emptyDataSet();
    plazas.mergeChangeLog();
    Field &titular = plazas.field(QStringLiteral("CB_CODIGO"));
    // The field's validation is suspended while holders are copied from the list, and the guard
    // puts it back even if a row fails. Without that, later edits of plazas elsewhere would go
    // unvalidated.
    auto validacion = titular.events().onValidate;
    titular.events().onValidate = nullptr;
    const auto restaura = qScopeGuard([&] { titular.events().onValidate = validacion; });
    const ClientDataSet::ControlsDisabled quieto(lista);
    const VelaParams &p = parameterList();
    // Relies on cargaParametros having run: the index is used without checking that the parameter
    // was found.
    const QString codigo = p.at(p.indexOf(QStringLiteral("PL_CODIGO"))).value.toString();
    // The values common to all the new plazas. PL_CODIGO and PL_NOMBRE are left out because they
    // differ per row. The levels are spelled out one by one, so a change to kNiveles has to be
    // reflected here.
    static const char *const kCopiados[] = {
        "PU_CODIGO", "PL_REPORTA", "PL_TIPO",    "PL_TIREP",   "PL_FEC_INI", "PL_FEC_FIN", "PL_CLASIFI",
        "PL_TURNO",  "PL_PATRON",  "PL_NIVEL0",  "PL_CONTRAT", "PL_AREA",    "PL_CHECA",   "PL_NOMINA",
        "PL_NIVEL1", "PL_NIVEL2",  "PL_NIVEL3",  "PL_NIVEL4",  "PL_NIVEL5",  "PL_NIVEL6",  "PL_NIVEL7",
        "PL_NIVEL8", "PL_NIVEL9",  "PL_AUTOSAL", "PL_SALARIO", "PL_PER_VAR", "PL_TABLASS", "PL_ZONA_GE",
        "PL_INGLES", "PL_NUMERO",  "PL_TEXTO",   "PL_SUB_CTA"};
    // Each new row its own key until the server numbers them: 0, -1, -2...
    int provisional = 0;
    for (lista.first(); !lista.eof(); lista.next()) {
        plazas.append();
        plazas.field(QStringLiteral("PL_FOLIO")).setAsInteger(provisional--);
        const int orden = lista.field(QStringLiteral("PL_ORDEN")).asInteger();
        plazas.field(QStringLiteral("PL_ORDEN")).setAsInteger(orden);
        plazas.field(QStringLiteral("CB_CODIGO"))
            .setAsInteger(lista.field(QStringLiteral("CB_CODIGO")).asInteger());
        plazas.field(QStringLiteral("PL_NOMBRE"))
            .setAsString(lista.field(QStringLiteral("PL_NOMBRE")).asString());
        // The code and the number are joined without a space: "CAJ" with order 120 gives "CAJ120".
        plazas.field(QStringLiteral("PL_CODIGO"))
            .setAsString(codigo + rellenaCeros(QString::number(orden), 3));
        for (const char *nombre : kCopiados) {
            Field *f = plazas.findField(QLatin1String(nombre));
            // A field the dataset lacks, or a name with no parameter, is skipped and keeps
            // whatever the new row started with.
            if (f == nullptr) {
                continue;
            }
            const int i = p.indexOf(QLatin1String(nombre));
            if (i < 0) {
                continue;
            }
            const OleVariant &valor = p.at(i).value;
            // Goes through text because some integer fields may receive a string parameter:
            // PL_NOMINA "2" becomes 2. Text that is not a number becomes 0.
            if (f->dataType() == FieldType::Integer || f->dataType() == FieldType::SmallInt) {
                f->setAsInteger(valor.toString().toInt());
            } else {
                f->setValue(valor);
            }
        }
        plazas.post();
    }
}

// Builds the rows and sends them, returning true only if modificarPlaza accepts them. The guard is
// set up before anything is built, so it covers exceptions as well as a refusal.
bool WizPlazas::ejecutarWizard()
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    // What the server refused, or a check that failed while the rows were built, leaves nothing.
    auto deshace = qScopeGuard([&plazas] {
        // The row still being edited is dropped first, then the posted but unsent ones.
        plazas.cancel();
        plazas.cancelUpdates();
    });
    // The parameters as the pages hold them now.
    cargaParametros();
    creaPlazas();
    const ContextoRecursos &c = m_dm.contexto();
    if (!PlazasRecursos(m_dm).modificarPlaza(c.fechaDefault ? c.fechaDefault() : DateTime(), QString())) {
        return false;
    }
    // From here on the rows stand, so the rollback must no longer run.
    deshace.dismiss();
    // Remembered for the next time the wizard is shown, where showEvent proposes it again.
    m_reportaA = std::max(0, m_reporta->valor());
    return true;
}

} // namespace cardo
