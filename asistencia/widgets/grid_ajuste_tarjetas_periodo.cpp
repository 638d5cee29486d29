/*
 * Edits the cards of a period in a grid over cdsGridTarjetasPeriodo, without adding or deleting
 * rows. conectaDatos first decides which fields are seen, titled and locked, and only then
 * attaches the data set. The two buttons meet in agregaPuntual, which finds a punch column, asks
 * for the schedule's time and has m_dm register it. escribirCambios sends the pending edits.
 */
#include "asistencia/widgets/grid_ajuste_tarjetas_periodo.h"

#include "asistencia/asistencia_numeros.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "ui/core/cursor_espera.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_grid.h"
#include "ui/forms/barra_edicion.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace cardo {

namespace {

const char *const kGatpCaption = "Ajustes de Tarjetas de Período";

// Field name and title of each column offered; a field not listed here stays hidden. The table's
// order is not applied to the grid, since conectaDatos takes only visibility and title from it.
// "Motivo" repeats, so a motive is told apart by its field name, not by its title.
const std::pair<const char *, const char *> kGatpColumnas[] = {
    {"AU_FECHA", "Fecha y Día"},     {"CHECADA1", "Ent. 1"},         {"MC_CHECADA1", "Motivo"},
    {"CHECADA2", "Sal. 1"},          {"MC_CHECADA2", "Motivo"},      {"CHECADA3", "Ent. 2"},
    {"MC_CHECADA3", "Motivo"},       {"CHECADA4", "Sal. 2"},         {"MC_CHECADA4", "Motivo"},
    {"HO_CODIGO", "Horario"},        {"HO_DESCRIP", "Descripción"},  {"AU_STATUS", "Tipo de Día"},
    {"AU_HORASCK", "Ordinarias"},    {"AU_NUM_EXT", "Hrs. Extras"},  {"HRS_EXTRAS", "Extras Aut."},
    {"M_HRS_EXTRAS", "Motivo"},      {"PRE_FUERA_JOR", "Prep. F/J"}, {"M_PRE_FUERA_JOR", "Motivo"},
    {"PRE_DENTRO_JOR", "Prep. D/J"}, {"M_PRE_DENTRO_JOR", "Motivo"}, {"DESCANSO", "Desc. Trab."},
    {"M_DESCANSO", "Motivo"},        {"PER_CG", "Perm. C/G"},        {"M_PER_CG", "Motivo"},
    {"PER_CG_ENT", "C/G Ent."},      {"M_PER_CG_ENT", "Motivo"},     {"PER_SG", "Perm. S/G"},
    {"M_PER_SG", "Motivo"},          {"PER_SG_ENT", "S/G Ent."},     {"M_PER_SG_ENT", "Motivo"},
    {"AU_OUT2EAT", "Comió"},
};

} // namespace

GridAjusteTarjetasPeriodo::GridAjusteTarjetasPeriodo(DmAsistencia &dm, QWidget *parent)
    : BaseGridEdicion(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("GridAjusteTarjetasPeriodo"));
    setWindowTitle(QString::fromUtf8(kGatpCaption));
    setIndexDerechos(AsistenciaNumeros::kDerechoTarjetaDiaria);
    setContextoAyuda(this, kAyuda);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    setPermiteAltas(false);
    setPrimerColumna(1);
    for (QAction *a : {barra()->agregar(), barra()->borrar()}) {
        a->setVisible(false);
    }
    const auto &c = m_dm.contexto();
    // An unset callback counts as having no right. The answer is taken once, while the form is
    // built, and rules both buttons.
    const bool modifica = c.tieneDerecho && c.tieneDerecho(AsistenciaNumeros::kDerechoTarjetaDiaria, 8);
    auto *fila = new QHBoxLayout();
    m_entrada = new QToolButton(this);
    m_entrada->setObjectName(QStringLiteral("btnEntradaPuntual"));
    m_entrada->setText(QStringLiteral("E"));
    m_entrada->setToolTip(QStringLiteral("Agregar entrada puntual"));
    m_salida = new QToolButton(this);
    m_salida->setObjectName(QStringLiteral("btnSalidaPuntual"));
    m_salida->setText(QStringLiteral("S"));
    m_salida->setToolTip(QStringLiteral("Agregar salida puntual"));
    m_entrada->setEnabled(modifica);
    m_salida->setEnabled(modifica);
    fila->addWidget(m_entrada);
    fila->addWidget(m_salida);
    fila->addStretch(1);
    // Index 0 puts the buttons above what the layout already holds. The row is placed only if the
    // grid's parent uses a QVBoxLayout.
    if (auto *layout = qobject_cast<QVBoxLayout *>(grid()->parentWidget()->layout())) {
        layout->insertLayout(0, fila);
    }
    connect(m_entrada, &QToolButton::clicked, this, [this] { agregaPuntual(0); });
    connect(m_salida, &QToolButton::clicked, this, [this] { agregaPuntual(1); });
    resize(1100, 560);
}

void GridAjusteTarjetasPeriodo::conectaDatos()
{
    VelaClientDataSet &ds = m_dm.cdsGridTarjetasPeriodo();
    ds.conectar();
    const bool motivos = m_dm.permiteMotivoChecadaManual();
    // Everything is hidden first, so a field has to be named in kGatpColumnas to show up.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : kGatpColumnas) {
        Field *f = ds.findField(QString::fromLatin1(campo));
        // A listed column that the data set does not carry is skipped without error.
        if (f == nullptr) {
            continue;
        }
        const QString nombre = QString::fromLatin1(campo);
        // Only the motives of punches depend on the setting: with motivos false MC_CHECADA1 is
        // hidden, while CHECADA1 and M_HRS_EXTRAS, which do not start with "MC_", stay visible.
        f->setVisible(!nombre.startsWith(QStringLiteral("MC_")) || motivos);
        f->setDisplayLabel(QString::fromUtf8(titulo));
        // These four are locked here; the other columns keep whatever read-only state they had.
        if (nombre == QStringLiteral("AU_FECHA") || nombre == QStringLiteral("HO_DESCRIP") ||
            nombre == QStringLiteral("AU_HORASCK") || nombre == QStringLiteral("AU_NUM_EXT")) {
            f->setReadOnly(true);
        }
    }
    // Passing through null makes the second call a real change even when this data set was already
    // attached, so the grid is bound after the fields are prepared.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&ds);
    // The date with its weekday, the schedule's name and the meal rule read whole.
    grid()->resizeColumnsToContents();
}

void GridAjusteTarjetasPeriodo::escribirCambios()
{
    VelaClientDataSet &ds = m_dm.cdsGridTarjetasPeriodo();
    const CursorEspera espera;
    ds.enviar();
    // Asked after sending, so the flag reflects what is still pending. If enviar throws, this is
    // not reached and the flag keeps its value.
    setHuboCambios(hayCambios());
}

// Works on the current row; tipo is 0 for entry and 1 for exit. An inactive or empty data set ends
// it silently, while other refusals and any Error are shown under the window's caption.
void GridAjusteTarjetasPeriodo::agregaPuntual(int tipo)
{
    VelaClientDataSet &ds = m_dm.cdsGridTarjetasPeriodo();
    const QString caption = windowTitle();
    try {
        if (!ds.isActive() || ds.isEmpty()) {
            return;
        }
        // An empty name means there is no column to take the punch, so the schedule is not even
        // asked.
        const QString campo = campoChecadaPuntual(ds, tipo);
        if (campo.isEmpty()) {
            dsDialogoError(caption,
                           QStringLiteral("No se puede agregar checada de %1")
                               .arg(tipo == 0 ? QStringLiteral("entrada") : QStringLiteral("salida")));
            return;
        }
        // This string has two uses: the time to register when getChecadaPuntual returns true, and
        // the text of the error when it returns false.
        QString checada;
        if (m_dm.getChecadaPuntual(ds.field(QStringLiteral("HO_CODIGO")).asString(), tipo, checada)) {
            m_dm.registrarTarjetaPuntualColectiva(ds, checada, campo, QString::fromUtf8(kTitulo));
        } else {
            dsDialogoError(caption, checada);
        }
    } catch (const Error &e) {
        dsDialogoError(caption, e.message());
    }
}

} // namespace cardo
