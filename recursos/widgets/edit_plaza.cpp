/*
 * Edits one position held in cdsPlazas through a dialog that is built once and reused by
 * abreEditPlaza. The constructor builds the bound controls, conectaDatos gives them their lookup
 * tables, and showEvent sets what depends on the position now on screen. The original job, shift,
 * levels, classification and holder are remembered in m_oldValues and m_oldEmpleado, and taken
 * again when the data set returns to browse. On save, escribirCambios compares against them
 * through requiereFechaVigor and chooses between the plain save of the base class and
 * modificarPlaza with an effective date.
 */
#include "recursos/widgets/edit_plaza.h"

#include "foundation/field.h"
#include "foundation/sql_filter.h"
#include "foundation/text_utils.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/kardex.h"
#include "recursos/plazas.h"
#include "recursos/widgets/cambiar_titular_plaza.h"
#include "recursos/widgets/controles_edicion.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kEpCaption = QStringLiteral("Edición de Plaza");
// Shown by tabuladorClick when the salary is to come from the tabulator and PL_CLASIFI is blank;
// the line break splits the reason from the advice.
const QString kEpSinClasificacion = QString::fromUtf8(
    "Para Definir Salario X Tabulador, se debe Asignar la Clasificación\r\nRevise sus Datos de Contratación");

// The lookups of the position's fields and the tables they read.
constexpr const char *kEpLookups[][2] = {
    {"PU_CODIGO", "cdsPuestos"},  {"PL_CLASIFI", "cdsClasifi"},   {"PL_TURNO", "cdsTurnos"},
    {"PL_PATRON", "cdsRPatron"},  {"PL_CONTRAT", "cdsContratos"}, {"PL_AREA", "cdsAreas"},
    {"PL_TABLASS", "cdsSSocial"}, {"PL_NIVEL0", "cdsNivel0"},
};

// The dialog kept between openings. The QPointer turns null if the dialog is destroyed elsewhere,
// and dm records the module it was built on, because the form holds a reference to it and cannot
// be moved to another.
struct EpForma
{
    QPointer<EditPlaza> forma;
    DmRecursos *dm = nullptr;
};

// A function-local static, so the holder is created at the first call and not during program
// start-up.
EpForma &epForma()
{
    static EpForma forma;
    return forma;
}

} // namespace

// Builds the whole form without touching data. The controls are created under their field's name,
// and conectaDatos later finds the lookups by that name, so renaming a field here means changing
// kEpLookups as well.
EditPlaza::EditPlaza(DmRecursos &dm, QWidget *parent)
    : BaseEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("EditPlaza"));
    setWindowTitle(kEpCaption);
    setIndexDerechos(kDerecho);
    setContextoAyuda(this, kAyuda);
    DataSource *ds = dataSource();
    auto *caja = new QVBoxLayout(areaEdicion());

    auto *encabezado = new QWidget(areaEdicion());
    auto *columnas = new QHBoxLayout(encabezado);
    columnas->setContentsMargins(0, 0, 0, 0);
    auto *izquierda = new QFormLayout();
    auto *folio = creaControlCampo<VelaDBNumero>("PL_FOLIO", encabezado, ds);
    folio->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    // The folio is shown but cannot be typed; puestoValido reads it to compose the default code
    // and description.
    folio->setEnabled(false);
    agregaRenglon(izquierda, "ID Plaza:", folio);
    auto *orden = creaControlCampo<VelaDBNumero>("PL_ORDEN", encabezado, ds);
    orden->setMascaraNumerica(MascaraNumerica::mnEmpleado);
    agregaRenglon(izquierda, "# Plaza:", orden);
    m_puesto = creaControlCampo<VelaDBKeyLookup>("PU_CODIGO", encabezado, ds);
    m_puesto->setEditarSoloActivos(true);
    m_puesto->setMinimumWidth(340);
    agregaRenglon(izquierda, "Puesto:", m_puesto);
    agregaRenglon(izquierda, "Folio:", creaControlCampo<VelaDBEdit>("PL_CODIGO", encabezado, ds));
    auto *nombre = creaControlCampo<VelaDBEdit>("PL_NOMBRE", encabezado, ds);
    nombre->setMinimumWidth(340);
    agregaRenglon(izquierda, "Descripción:", nombre);
    m_reporta = creaControlCampo<VelaDBKeyLookup>("PL_REPORTA", encabezado, ds);
    m_reporta->setMinimumWidth(340);
    agregaRenglon(izquierda, "Reporta a:", m_reporta);
    m_titular = creaControlCampo<VelaDBKeyLookup>("CB_CODIGO", encabezado, ds);
    m_titular->setMinimumWidth(340);
    m_titularLbl = agregaRenglon(izquierda, "Titular:", m_titular);
    auto *asignar = new QPushButton(QStringLiteral("Asignar otro titular"), encabezado);
    asignar->setObjectName(QStringLiteral("btWizAsignar"));
    // Kept as a member because habilitaControles switches it with the editing state.
    m_asignar = asignar;
    izquierda->addRow(QString(), asignar);
    columnas->addLayout(izquierda, 1);
    auto *vigencia = new QGroupBox(QStringLiteral(" Vigencia "), encabezado);
    auto *formaVig = new QFormLayout(vigencia);
    auto *tipo = creaControlCampo<VelaDBKeyCombo>("PL_TIPO", vigencia, ds);
    tipo->setLlaveNumerica(true);
    tipo->setListaFija(ListasFijas::lfJITipoPlaza);
    agregaRenglon(formaVig, "Tipo:", tipo);
    agregaRenglon(formaVig, "Inicio:", creaControlCampo<VelaDBFecha>("PL_FEC_INI", vigencia, ds));
    // The check box has no field of its own. It mirrors whether PL_FEC_FIN holds a date: showEvent
    // sets it from the field, venceClick proposes a date and escribirCambios clears the date when
    // it is unticked.
    m_vence = new QCheckBox(QStringLiteral("Vence:"), vigencia);
    m_vence->setObjectName(QStringLiteral("ckVence"));
    m_fin = creaControlCampo<VelaDBFecha>("PL_FEC_FIN", vigencia, ds);
    formaVig->addRow(m_vence, m_fin);
    columnas->addWidget(vigencia, 0, Qt::AlignTop);
    caja->addWidget(encabezado);

    m_paginas = new QTabWidget(areaEdicion());
    m_paginas->setObjectName(QStringLiteral("paginas"));
    caja->addWidget(m_paginas, 1);
    // Adds a tab and returns its form layout; the callers get the page back through
    // parentWidget(), to use it as parent of the controls.
    const auto pagina = [this](const QString &titulo) {
        auto *w = new QWidget(m_paginas);
        m_paginas->addTab(w, titulo);
        return new QFormLayout(w);
    };
    QFormLayout *general = pagina(QStringLiteral("General"));
    QWidget *g = general->parentWidget();
    auto *tirep = creaControlCampo<VelaDBKeyCombo>("PL_TIREP", g, ds);
    tirep->setLlaveNumerica(true);
    tirep->setListaFija(ListasFijas::lfJIPlazaReporta);
    agregaRenglon(general, "Relación:", tirep);
    agregaRenglon(general, "Inglés:", creaControlCampo<VelaDBEdit>("PL_INGLES", g, ds));
    auto *numero = creaControlCampo<VelaDBNumero>("PL_NUMERO", g, ds);
    numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    agregaRenglon(general, "Número:", numero);
    agregaRenglon(general, "Texto:", creaControlCampo<VelaDBEdit>("PL_TEXTO", g, ds));
    agregaRenglon(general, "SubCuenta:", creaControlCampo<VelaDBEdit>("PL_SUB_CTA", g, ds));

    QFormLayout *contratacion = pagina(QString::fromUtf8("Contratación"));
    QWidget *c = contratacion->parentWidget();
    // Returns the control together with its label, as some callers must later hide, rename or
    // disable both. Callers that need neither later use just .first.
    const auto lookup = [&](const char *campo, const char *etiqueta, QFormLayout *f, QWidget *padre) {
        auto *l = creaControlCampo<VelaDBKeyLookup>(campo, padre, ds);
        l->setMinimumWidth(320);
        return std::pair{l, agregaRenglon(f, etiqueta, l)};
    };
    lookup("PL_CLASIFI", "Clasificación:", contratacion, c).first->setEditarSoloActivos(true);
    lookup("PL_TURNO", "Turno:", contratacion, c).first->setEditarSoloActivos(true);
    lookup("PL_PATRON", "Registro Patronal:", contratacion, c).first->setEditarSoloActivos(true);
    auto *nomina = creaControlCampo<VelaDBKeyCombo>("PL_NOMINA", c, ds);
    nomina->setLlaveNumerica(true);
    nomina->setListaFija(ListasFijas::lfTipoPeriodo);
    agregaRenglon(contratacion, "Tipo de Nómina:", nomina);
    // Both are kept because conectaDatos enables or disables the pair according to the user's
    // confidentiality.
    std::tie(m_nivel0, m_nivel0Lbl) = lookup("PL_NIVEL0", "Confidencialidad:", contratacion, c);
    lookup("PL_CONTRAT", "Tipo de Contrato:", contratacion, c).first->setEditarSoloActivos(true);
    lookup("PL_AREA", "Area:", contratacion, c).first->setEditarSoloActivos(true);
    auto *checa = creaControlCampo<CheckTabla>("PL_CHECA", c, ds);
    checa->setValores(QStringLiteral("S"), QStringLiteral("N"));
    agregaRenglon(contratacion, "Checa Tarjeta:", checa);

    QFormLayout *area = pagina(QString::fromUtf8("Área"));
    QWidget *a = area->parentWidget();
    // The fields count from 1 and the arrays from 0, so PL_NIVEL1 is stored at index 0 and
    // PL_NIVEL9 at index 8. The nine are created here whatever the company uses; conectaDatos
    // hides the surplus.
    for (int n = 1; n <= kNiveles; ++n) {
        const QByteArray campo = "PL_NIVEL" + QByteArray::number(n);
        auto [l, etiqueta] = lookup(campo.constData(), "Nivel:", area, a);
        l->setEditarSoloActivos(true);
        m_niveles.at(std::size_t(n - 1)) = l;
        m_nivelesLbl.at(std::size_t(n - 1)) = etiqueta;
    }

    QFormLayout *salario = pagina(QStringLiteral("Salario"));
    QWidget *s = salario->parentWidget();
    m_autoSal = creaControlCampo<CheckTabla>("PL_AUTOSAL", s, ds);
    m_autoSal->setValores(QStringLiteral("S"), QStringLiteral("N"));
    agregaRenglon(salario, " Salario por Tabulador:", m_autoSal);
    m_salario = creaControlCampo<VelaDBNumero>("PL_SALARIO", s, ds);
    m_salario->setMascaraNumerica(MascaraNumerica::mnPesosDiario);
    m_salarioLbl = agregaRenglon(salario, "Salario:", m_salario);
    auto *variables = creaControlCampo<VelaDBNumero>("PL_PER_VAR", s, ds);
    variables->setMascaraNumerica(MascaraNumerica::mnPesosDiario);
    agregaRenglon(salario, "Promedio de  Variables:", variables);
    lookup("PL_TABLASS", "Tabla de Prestaciones:", salario, s).first->setEditarSoloActivos(true);
    auto *zona = creaControlCampo<VelaDBKeyCombo>("PL_ZONA_GE", s, ds);
    listaZonasGeograficas(zona);
    agregaRenglon(salario, "Zona Geográfica:", zona);
    m_paginas->setCurrentIndex(0);

    // QCheckBox::clicked answers to the user, not to setChecked, so showing a position does not
    // run venceClick and write a date.
    connect(m_vence, &QCheckBox::clicked, this, enSlot(this, [this] { venceClick(); }));
    connect(m_autoSal, &QCheckBox::clicked, this, enSlot(this, [this] { tabuladorClick(true); }));
    connect(m_puesto, &VelaKeyLookup::validKey, this, enSlot(this, [this] { puestoValido(); }));
    connect(asignar, &QPushButton::clicked, this, enSlot(this, [this] { asignarOtroTitular(); }));
    // Each return to browse, after a post or a cancel, makes the current values the new baseline.
    // Anything that must compare with the old values has to do so before the post.
    connect(dataSource(), &DataSource::stateChanged, this, [this](DataSetState estado) {
        if (estado == DataSetState::Browse) {
            recuerdaValores();
        }
    });
    // Leaving the classification reprices the position just when its code differs from the last
    // one seen in m_clasifi. The call passes false, so a blank classification raises no message
    // while the user is still moving through the fields.
    if (auto *clasifi = findChild<VelaDBKeyLookup *>(QStringLiteral("PL_CLASIFI"))) {
        connect(clasifi, &VelaKeyLookup::salio, this, enSlot(this, [this] {
                    if (texto("PL_CLASIFI") != m_clasifi) {
                        tabuladorClick(false);
                        m_clasifi = texto("PL_CLASIFI");
                    }
                }));
    }
    setFirstControl(m_puesto);
    resize(760, 640);
}

EditPlaza::~EditPlaza() = default;

// A context without this callback counts as not using plazas.
bool EditPlaza::usaPlazas() const
{
    const ContextoRecursos &c = m_dm.contexto();
    return c.usaPlazas && c.usaPlazas();
}

// Gives an empty text when the data set is closed or lacks the field, so callers can compare
// without checking first.
QString EditPlaza::texto(const char *campo) const
{
    const VelaClientDataSet &ds = m_dm.cdsPlazas();
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr ? QString() : f->asString();
}

// Zero stands for closed, missing and null alike; for CB_CODIGO the form reads it as a vacant
// position.
int EditPlaza::entero(const char *campo) const
{
    const VelaClientDataSet &ds = m_dm.cdsPlazas();
    const Field *f = ds.isActive() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// Takes the baseline that requiereFechaVigor compares with. The slots are fixed: 0 is the
// classification, 1 to 9 the levels under their own number, 10 the job and 11 the shift. Both
// methods, and puestoValido with slot 10, must agree on them.
void EditPlaza::recuerdaValores()
{
    m_oldEmpleado = entero("CB_CODIGO");
    m_oldValues.at(0) = texto("PL_CLASIFI");
    for (int n = 1; n <= kNiveles; ++n) {
        m_oldValues.at(std::size_t(n)) = texto(QByteArray("PL_NIVEL" + QByteArray::number(n)).constData());
    }
    m_oldValues.at(10) = texto("PU_CODIGO");
    m_oldValues.at(11) = texto("PL_TURNO");
}

// Gives the controls their tables and filters first and attaches cdsPlazas to the data source
// afterwards.
void EditPlaza::conectaDatos()
{
    const ContextoRecursos &c = m_dm.contexto();
    const auto tabla = [this](const char *nombre) { return m_dm.lookupConectado(nombre); };
    for (const auto &[campo, nombre] : kEpLookups) {
        if (auto *l = findChild<VelaDBKeyLookup *>(QLatin1String(campo))) {
            l->setLookupDataset(tabla(nombre));
        }
    }
    const EstadoPlazas &e = m_dm.estado<EstadoPlazas>();
    // Limited to the nine controls that exist: an answer of 12 gives 9, and 4 leaves levels 5 to 9
    // hidden. Without the callback the count is 0 and no level shows.
    const int niveles = e.numNiveles ? std::min(e.numNiveles(), int(kNiveles)) : 0;
    for (int n = 1; n <= kNiveles; ++n) {
        const bool visible = n <= niveles;
        m_niveles.at(std::size_t(n - 1))->setVisible(visible);
        m_nivelesLbl.at(std::size_t(n - 1))->setVisible(visible);
        if (visible) {
            m_niveles.at(std::size_t(n - 1))
                ->setLookupDataset(tabla(QByteArray("cdsNivel" + QByteArray::number(n)).constData()));
            if (e.nombreNivel) {
                m_nivelesLbl.at(std::size_t(n - 1))->setText(e.nombreNivel(n) + QLatin1Char(':'));
            }
        }
    }
    m_reporta->setLookupDataset(&m_dm.cdsPlazasLookup());
    // A missing callback gives a null pointer, and the dynamic_cast gives null too when the data
    // set is not a lookup one. In both cases the holder keeps no table and no filter.
    if (auto *empleados =
            dynamic_cast<VelaLookupDataSet *>(c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr)) {
        m_titular->setLookupDataset(empleados);
        m_titular->setFiltro(QStringLiteral("CB_ACTIVO = 'S'"));
    }
    QString filtroNivel0;
    // nivel0 answers whether the field may be used and fills the filter through its argument, so
    // it must run before setFiltro.
    const bool nivel0 = PlazasRecursos(m_dm).nivel0(filtroNivel0);
    m_nivel0->setEnabled(nivel0);
    m_nivel0Lbl->setEnabled(nivel0);
    m_nivel0->setFiltro(filtroNivel0);
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    dataSource()->setDataSet(&plazas);
    // With the data set in browse this call just sets whether the salary can be typed; the
    // repricing inside needs an edit under way.
    tabuladorClick(true);
}

// Runs on every opening, as the same dialog serves one position after another; whatever depends on
// the current row is set again here.
void EditPlaza::showEvent(QShowEvent *event)
{
    BaseEdicion::showEvent(event);
    const bool vacante = entero("CB_CODIGO") == 0;
    const bool plazas = usaPlazas();
    // In plazas mode the holder can be typed for a vacant position alone; an occupied one changes
    // hands through asignarOtroTitular. Without plazas the field stays open.
    m_titular->setEnabled(!plazas || vacante);
    m_titularLbl->setEnabled(!plazas || vacante);
    {
        // With the box's signals blocked nothing reacts to this change, so the end date is enabled
        // by hand just below.
        const QSignalBlocker quieto(m_vence);
        m_vence->setChecked(!m_dm.cdsPlazas().field(QStringLiteral("PL_FEC_FIN")).asDateTime().isEmpty());
    }
    m_fin->setEnabled(m_vence->isChecked());
    m_reporta->setFiltro(m_dm.estado<EstadoPlazas>().filtroReportaAPlaza);
    m_clasifi = texto("PL_CLASIFI");
    recuerdaValores();
    m_paginas->setCurrentIndex(0);
    m_puesto->setFocus();
}

bool EditPlaza::puedeAgregar(QString &mensaje) const
{
    mensaje = QStringLiteral("No puede agregar desde esta forma");
    return false;
}

bool EditPlaza::puedeBorrar(QString &mensaje) const
{
    mensaje = QStringLiteral("No puede borrar desde esta forma");
    return false;
}

bool EditPlaza::puedeImprimir(QString &mensaje) const
{
    mensaje = QStringLiteral("No se permite Imprimir en %1.").arg(windowTitle());
    return false;
}

// The holder can be reassigned while no edit is pending, so entering edit mode disables the
// button. That is why puestoValido avoids starting an edit without need.
void EditPlaza::habilitaControles()
{
    BaseEdicion::habilitaControles();
    m_asignar->setEnabled(!editando());
}

// Ticking the box over an empty end date proposes the day after the context's default date: day
// 45000 gives 45001. An existing date is respected. Unticking just disables the control here; the
// stored date is cleared by escribirCambios.
void EditPlaza::venceClick()
{
    m_fin->setEnabled(m_vence->isChecked());
    VelaClientDataSet &ds = m_dm.cdsPlazas();
    if (m_vence->isChecked() && ds.field(QStringLiteral("PL_FEC_FIN")).asDateTime().isEmpty()) {
        if (!ds.isEditing()) {
            ds.edit();
        }
        const ContextoRecursos &c = m_dm.contexto();
        const DateTime hoy = c.fechaDefault ? c.fechaDefault() : DateTime();
        ds.field(QStringLiteral("PL_FEC_FIN")).setAsDateTime(DateTime(hoy.days() + 1));
    }
}

// Reprices the position from the tabulator if it is in edit with PL_AUTOSAL on "S", then sets
// whether the salary can be typed. conMensaje also decides the outcome for a blank classification:
// true warns and puts PL_AUTOSAL back to "N", false leaves everything as it was.
void EditPlaza::tabuladorClick(bool conMensaje)
{
    VelaClientDataSet &ds = m_dm.cdsPlazas();
    if (ds.isActive() && ds.isEditing() && texto("PL_AUTOSAL") == QLatin1String("S")) {
        const QString clasifi = texto("PL_CLASIFI");
        if (clasifi.trimmed().isEmpty()) {
            if (conMensaje) {
                dialogoError(windowTitle(), kEpSinClasificacion, 0);
                ds.field(QStringLiteral("PL_AUTOSAL")).setAsString(QStringLiteral("N"));
            }
        } else {
            // The list is required by the call but not used here; the position takes just the
            // salary that is returned.
            std::vector<OtrasPer> lista;
            ds.field(QStringLiteral("PL_SALARIO"))
                .setAsCurrency(m_dm.kardex().llenaListaTabulador(lista, clasifi));
        }
    }
    // Read again after the step above, which may have changed the field to "N" and so frees the
    // salary.
    const bool libre = texto("PL_AUTOSAL") != QLatin1String("S");
    m_salario->setEnabled(libre);
    m_salarioLbl->setEnabled(libre);
}

// Fills in code and description from the job entered, each one only if it is blank, so text
// already typed survives.
void EditPlaza::puestoValido()
{
    VelaClientDataSet &ds = m_dm.cdsPlazas();
    VelaLookupDataSet *puestos = m_puesto->lookupDataset();
    const QString puesto = m_puesto->llave();
    if (puesto.trimmed().isEmpty() || !ds.isActive()) {
        return;
    }
    // Only a job entered gives the defaults: leaving the lookup with the plaza's own job leaves the
    // plaza as it is, not in edit (which would turn off "Asignar otro titular" under the click).
    if (ds.state() != DataSetState::Insert && puesto == m_oldValues.at(10)) {
        return;
    }
    // Starts the edit at the first value really written; with nothing to fill in, the data set
    // stays in browse.
    const auto pon = [&ds](const char *campo, const QString &valor) {
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QLatin1String(campo)).setAsString(valor);
    };
    // Job code and folio joined without a separator: job OPER with folio 7 gives OPER7.
    if (texto("PL_CODIGO").trimmed().isEmpty()) {
        pon("PL_CODIGO", puesto + QString::number(entero("PL_FOLIO")));
    }
    // locate puts the lookup table on the job's row, from which the description is read; a job
    // that is not found leaves the name blank.
    if (texto("PL_NOMBRE").trimmed().isEmpty() && puestos != nullptr &&
        puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto))) {
        pon("PL_NOMBRE", puestos->field(QStringLiteral("PU_DESCRIP")).asString() + QLatin1Char(' ') +
                             rellenaCeros(QString::number(entero("PL_FOLIO")), 3));
    }
}

// Answers by comparing the fields with the baseline of recuerdaValores. Job, shift and the nine
// levels decide on their own. A new classification counts only for an occupied position whose
// holder has no tabulated salary.
bool EditPlaza::requiereFechaVigor() const
{
    if (texto("PU_CODIGO") != m_oldValues.at(10) || texto("PL_TURNO") != m_oldValues.at(11)) {
        return true;
    }
    for (int n = 1; n <= kNiveles; ++n) {
        if (texto(QByteArray("PL_NIVEL" + QByteArray::number(n)).constData()) !=
            m_oldValues.at(std::size_t(n))) {
            return true;
        }
    }
    const int titular = entero("CB_CODIGO");
    if (texto("PL_CLASIFI") == m_oldValues.at(0) || titular == 0) {
        return false;
    }
    const ContextoRecursos &c = m_dm.contexto();
    QString descripcion;
    // This lookup comes before reading CB_AUTOSAL from cdsEmpleadoLookup, as the field is taken
    // from the row that data set is on. A holder that is not found asks for no date.
    if (!c.empleadoLookup || !c.empleadoLookup(titular, descripcion)) {
        return false;
    }
    const ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr;
    const Field *autoSal = lookup != nullptr ? lookup->findField(QStringLiteral("CB_AUTOSAL")) : nullptr;
    // Without the field the salary is taken as not tabulated, so the date is asked for.
    return autoSal == nullptr || autoSal->asString() != QLatin1String("S");
}

// Saves by one of three paths: the plain save when no date is due, the post followed by the plain
// save outside plazas mode, and the post followed by the date question in plazas mode.
void EditPlaza::escribirCambios()
{
    VelaClientDataSet &ds = m_dm.cdsPlazas();
    if (!ds.isActive()) {
        return;
    }
    if (!m_vence->isChecked() && !ds.field(QStringLiteral("PL_FEC_FIN")).asDateTime().isEmpty()) {
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QStringLiteral("PL_FEC_FIN")).setAsDateTime(DateTime());
    }
    const int titular = entero("CB_CODIGO");
    // Decided before postData, because the return to browse renews the baseline and would make
    // every comparison equal. A vacant position saves directly. One that was vacant and now has
    // holder 120 skips the comparison and goes on to the dated path.
    if (titular == 0 || (m_oldEmpleado != 0 && !requiereFechaVigor())) {
        BaseEdicion::escribirCambios();
        return;
    }
    ds.postData();
    if (!usaPlazas()) {
        BaseEdicion::escribirCambios();
        return;
    }
    // A post that did not reach browse, or that left no change, gives nothing to date.
    if (ds.state() != DataSetState::Browse || ds.changeCount() == 0) {
        return;
    }
    // Created at the first need and reused; as a child of this form it is destroyed with it.
    if (m_fechaVigor.isNull()) {
        m_fechaVigor = new EditMovtoKardexDlg(m_dm, this);
    }
    m_fechaVigor->setCodigoEmpleado(titular);
    const ModalResult respuesta = ejecutaModal(*m_fechaVigor);
    if (respuesta == mrOk && !m_fechaVigor->fechaMovto().isEmpty()) {
        // When the change is not accepted the row goes back to edit, so the user can correct it
        // and try again.
        if (!PlazasRecursos(m_dm).modificarPlaza(m_fechaVigor->fechaMovto(), QString()) && !ds.isEmpty()) {
            ds.edit();
        }
        return;
    }
    // Nothing was sent: the change goes, so that no unsaved value shows or rides on the next save.
    ds.cancelUpdates();
}

// Hands the current holder to the dialog, 0 for a vacant position. The dialog lives on the stack
// and ends with this call.
void EditPlaza::asignarOtroTitular()
{
    CambiarTitularPlaza dialogo(m_dm, this);
    dialogo.setEmpleadoActual(entero("CB_CODIGO"));
    ejecutaModal(dialogo);
}

// Reuses the kept form if it still exists and belongs to the same module. Otherwise the old one is
// deleted first; deleting a null pointer does nothing, so the first opening needs no special case.
void abreEditPlaza(DmRecursos &dm)
{
    EpForma &f = epForma();
    if (f.forma.isNull() || f.dm != &dm) {
        delete f.forma.data();
        f.forma = new EditPlaza(dm);
        f.dm = &dm;
        registraFormaDeAplicacion(f.forma.data());
    }
    ejecutaModal(*f.forma);
}

// Can be called with no form open or built; the next abreEditPlaza then builds a new one. Call it
// before the module is destroyed, since the form keeps a reference to it.
void liberaEditPlaza()
{
    EpForma &f = epForma();
    delete f.forma.data();
    f.forma = nullptr;
    f.dm = nullptr;
}

} // namespace cardo
