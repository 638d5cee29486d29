/*
 * Two dialogs of the course matrix: one chooses which filters the plan of courses offers, the
 * other lists the history of a course for an employee. The filter dialog keeps its choice as a
 * comma list of numbers, read from the setting when it is shown and written back on OK, with a
 * copy in the state shared through CompetenciasEmpleado. Its buttons follow a single flag that
 * tells whether there are changes to save. The history dialog copies the rows it is given into its
 * own model, so it keeps no tie to the data set.
 */
#include "recursos/widgets/dialogos_matriz_cursos.h"

#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/widgets/vela_dialogo.h"
#include "recursos/competencias_empleado.h"
#include "recursos/dm_recursos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace cardo {

namespace {

const char *const kTituloConfigFiltros = "Configurar filtros de vista de Cursos Programados";
const char *const kTextoConfigFiltros = "Seleccionar hasta 4 tablas y/o catálogos.\n\nSe pondrán disponibles "
                                        "en el plan de cursos programados para \naplicar filtros en la "
                                        "información que proviene de la base de datos.";
const char *const kMaximoFiltros = "Se pueden seleccionar máximo %1 tablas y/o catálogos";
const char *const kEstiloGridMatriz = "QTableView { color: #9C818B; } QHeaderView::section { "
                                      "background-color: #EBEBEB; color: #4D3B4B; }";

} // namespace

ConfigFiltroCursos::ConfigFiltroCursos(DmRecursos &dm, QWidget *parent)
    : VelaDlgModal(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("ConfigFiltroCursos"));
    setWindowTitle(QString::fromUtf8(kTituloConfigFiltros));
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *texto = new QLabel(QString::fromUtf8(kTextoConfigFiltros), areaCliente());
    texto->setObjectName(QStringLiteral("lblInstrucciones"));
    vertical->addWidget(texto);
    auto *rejilla = new QGridLayout;
    // The number identifies a filter in the saved list, while the position here only decides where
    // its box is drawn. They differ on purpose: with "Clase de Cursos" and "Tipo de Cursos"
    // ticked, the list reads "4,3". Changing a number would change the meaning of lists already
    // saved.
    std::vector<std::pair<int, QString>> cajas = {{1, QStringLiteral("Puestos")},
                                                  {2, QStringLiteral("Turnos")},
                                                  {4, QStringLiteral("Clase de Cursos")},
                                                  {3, QStringLiteral("Tipo de Cursos")},
                                                  {5, QStringLiteral("Cursos")}};
    const EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(dm);
    // The callback may be unset, which counts as no levels; the clamp limits the extra boxes to
    // nine.
    const int niveles = std::clamp(e.numNiveles ? e.numNiveles() : 0, 0, 9);
    for (int n = 1; n <= niveles; ++n) {
        // Levels follow the five fixed filters, so level 1 is number 6 and level 9 is number 14. A
        // blank name falls back to "Nivel" and the level's own number.
        const QString nombre = e.nombreNivel ? e.nombreNivel(n).trimmed() : QString();
        cajas.emplace_back(n + 5, nombre.isEmpty() ? QStringLiteral("Nivel%1").arg(n) : nombre);
    }
    for (std::size_t i = 0; i < cajas.size(); ++i) {
        auto *caja = new QCheckBox(cajas[i].second, areaCliente());
        caja->setObjectName(QStringLiteral("Filtro%1").arg(cajas[i].first));
        caja->setProperty("numero", cajas[i].first);
        // Fills downwards, seven boxes to a column: index 8 lands in row 1 of column 1.
        rejilla->addWidget(caja, int(i % 7), int(i / 7));
        m_cajas.push_back(caja);
        // Uses clicked, not toggled, because setChecked() emits only the latter: loading the
        // setting then does not count as a change by the user.
        connect(caja, &QCheckBox::clicked, this, [this] { sinCambios(false); });
    }
    vertical->addLayout(rejilla);
    vertical->addStretch(1);
    resize(460, 300);
}

ConfigFiltroCursos::~ConfigFiltroCursos() = default;

QCheckBox *ConfigFiltroCursos::caja(int numero) const
{
    // Searches by the property and not by position, since the boxes are not stored in number
    // order.
    const auto it = std::find_if(m_cajas.begin(), m_cajas.end(),
                                 [numero](QCheckBox *c) { return c->property("numero").toInt() == numero; });
    return it == m_cajas.end() ? nullptr : *it;
}

QString ConfigFiltroCursos::listaMarcada() const
{
    QStringList numeros;
    for (QCheckBox *c : m_cajas) {
        if (c->isChecked()) {
            numeros << QString::number(c->property("numero").toInt());
        }
    }
    return numeros.join(QLatin1Char(','));
}

void ConfigFiltroCursos::cargaDelAjuste()
{
    EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(m_dm);
    // Without a reader callback the list already held in the shared state is used.
    if (e.leeFiltroCursos) {
        e.filtroCursos = e.leeFiltroCursos();
    }
    // Each number is compared as a whole text, so a saved "10" ticks box 10 but not box 1. Numbers
    // without a box, such as a level no longer in use, are ignored and drop out of the list at the
    // next save.
    const QStringList numeros = e.filtroCursos.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QCheckBox *c : m_cajas) {
        c->setChecked(numeros.contains(QString::number(c->property("numero").toInt())));
    }
    // Comes last because the boxes now match the setting, whatever had been ticked before.
    sinCambios(true);
}

// Keeps the flag and both buttons in step: OK works only with changes pending, and the other
// button reads "Salir" when it will close and "Cancelar" when it will undo. reject() relies on the
// same flag.
void ConfigFiltroCursos::sinCambios(bool sinCambios)
{
    m_sinCambios = sinCambios;
    ok()->setEnabled(!sinCambios);
    cancelar()->setText(sinCambios ? QStringLiteral("&Salir") : QStringLiteral("&Cancelar"));
    cancelar()->setToolTip(sinCambios ? QStringLiteral("Cerrar pantalla y salir")
                                      : QStringLiteral("Cancelar cambios"));
    if (sinCambios) {
        cancelar()->setFocus();
    }
}

void ConfigFiltroCursos::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // Reloading at every show drops ticks left over from an earlier use of the same dialog.
    cargaDelAjuste();
}

void ConfigFiltroCursos::accept()
{
    const QString lista = listaMarcada();
    // Empty parts are skipped, so an empty list counts as zero filters and is accepted; "1,2,4,3"
    // gives four and passes, and a fifth number is refused with the dialog left open.
    if (lista.split(QLatin1Char(','), Qt::SkipEmptyParts).size() > kMaximo) {
        dialogoError(windowTitle(), QString::fromUtf8(kMaximoFiltros).arg(kMaximo), 0);
        return;
    }
    // The shared copy is updated after the save, so a save that throws leaves the old list in
    // force. The dialog closes only when the whole step succeeded.
    const bool grabado = atrapaError(windowTitle(), [this, &lista] {
        EstadoCompetenciasEmpleado &e = CompetenciasEmpleado::estado(m_dm);
        if (e.grabaFiltroCursos) {
            e.grabaFiltroCursos(lista);
        }
        e.filtroCursos = lista;
    });
    if (grabado) {
        VelaDlgModal::accept();
    }
}

// With changes pending the first call only restores the saved ticks and stays open; that clears
// the flag, so a second call closes the dialog.
void ConfigFiltroCursos::reject()
{
    if (m_sinCambios) {
        VelaDlgModal::reject();
        return;
    }
    cargaDelAjuste();
}

VerHistorialMatrizCursos::VerHistorialMatrizCursos(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("VerHistorialMatrizCursos"));
    setWindowTitle(QStringLiteral("Consulta de Historial"));
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *encabezado = new QHBoxLayout;
    m_nombre = new QLabel(areaCliente());
    m_nombre->setObjectName(QStringLiteral("FNombre"));
    m_curso = new QLabel(areaCliente());
    m_curso->setObjectName(QStringLiteral("FCurso"));
    m_curso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    encabezado->addWidget(m_nombre, 1);
    encabezado->addWidget(m_curso, 1);
    vertical->addLayout(encabezado);
    m_filas = new QStandardItemModel(0, 4, this);
    m_filas->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QString::fromUtf8("Revisión"),
                                        QStringLiteral("Horas"), QString::fromUtf8("Evaluación")});
    m_grid = new QTableView(areaCliente());
    m_grid->setObjectName(QStringLiteral("GridHistorial"));
    m_grid->setModel(m_filas);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setStyleSheet(QString::fromLatin1(kEstiloGridMatriz));
    vertical->addWidget(m_grid, 1);
    cancelar()->hide();
    resize(560, 320);
}

VerHistorialMatrizCursos::~VerHistorialMatrizCursos() = default;

void VerHistorialMatrizCursos::muestra(VelaClientDataSet *historia, const QString &nombre,
                                       const QString &curso)
{
    m_nombre->setText(nombre);
    m_curso->setText(curso);
    // Rows of an earlier call are removed first, so a null data set leaves an empty grid under the
    // new texts.
    m_filas->setRowCount(0);
    if (historia == nullptr) {
        return;
    }
    // A column that the data set lacks gives blank cells instead of stopping the listing.
    const auto texto = [historia](const char *campo, int renglon) {
        const Field *f = historia->findField(QString::fromLatin1(campo));
        return f == nullptr ? QString() : f->displayText(renglon);
    };
    // Cells are read by row number, so the loop never has to move the data set's current record.
    for (int r = 0; r < historia->recordCount(); ++r) {
        const Field *fecha = historia->findField(QStringLiteral("KC_FEC_TOM"));
        // The order of the items has to follow the header labels set in the constructor; items 2
        // and 3, hours and evaluation, are the ones aligned to the right.
        QList<QStandardItem *> fila{
            new QStandardItem(fecha != nullptr ? fechaCorta(fecha->cellAt(r).asDateTime()) : QString()),
            new QStandardItem(texto("KC_REVISIO", r)), new QStandardItem(texto("KC_HORAS", r)),
            new QStandardItem(texto("KC_EVALUA", r))};
        fila[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fila[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_filas->appendRow(fila);
    }
    m_grid->resizeColumnsToContents();
}

} // namespace cardo
