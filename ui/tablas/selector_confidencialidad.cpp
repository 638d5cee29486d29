/*
 * Shows the confidentiality levels held as text in one field of a data set's current row, and
 * writes them back when the user picks others. Display runs one way: a notice from the data
 * source, or an explicit refresh, reads the field, splits it into codes, matches them with the
 * catalogue lines and sets the radio buttons and the list. Clicks run the other way: they put the
 * row in edit if needed, write the field and then refresh from it, so the field and not the
 * widgets holds the truth.
 */
#include "ui/tablas/selector_confidencialidad.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "ui/data/data_source.h"

#include <QEvent>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace cardo {

namespace {

// The codes of a level text: parts split at commas and blanks, a part in double quotes whole.
QStringList confidenCodigos(const QString &texto)
{
    // Quotes only switch the mode and are not kept: A1, "B 2",,C gives A1, B 2 and C. A quote left
    // open makes the rest of the text one code.
    QStringList codigos;
    QString actual;
    bool comillas = false;
    const auto cierra = [&] {
        // Empty parts are skipped, so a comma followed by a blank does not yield an empty code.
        if (!actual.isEmpty()) {
            codigos.append(actual);
        }
        actual.clear();
    };
    for (const QChar c : texto) {
        if (c == u'"') {
            comillas = !comillas;
        } else if (!comillas && (c == u',' || c == u' ')) {
            cierra();
        } else {
            actual.append(c);
        }
    }
    cierra();
    return codigos;
}

} // namespace

SelectorConfidencialidad::SelectorConfidencialidad(const QString &titulo, FuenteConfidencialidad fuente,
                                                   QWidget *parent)
    : QGroupBox(titulo, parent)
    , m_fuente(std::move(fuente))
{
    setObjectName(QStringLiteral("gbConfidencialidad"));
    m_todas = new QRadioButton(m_fuente.todas, this);
    m_todas->setObjectName(QStringLiteral("rbConfidenTodas"));
    m_algunas = new QRadioButton(QStringLiteral("Aplica algunas"), this);
    m_algunas->setObjectName(QStringLiteral("rbConfidenAlgunas"));
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("listaConfidencialidad"));
    m_lista->setMinimumHeight(60);
    m_seleccionar = new QPushButton(QStringLiteral("..."), this);
    m_seleccionar->setObjectName(QStringLiteral("btSeleccionarConfiden"));
    m_seleccionar->setToolTip(QStringLiteral("Seleccionar Confidencialidad"));
    m_seleccionar->setFixedWidth(40);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->addWidget(m_todas, 0, 0);
    layout->addWidget(m_algunas, 1, 0, Qt::AlignTop);
    layout->addWidget(m_lista, 0, 1, 2, 1);
    layout->addWidget(m_seleccionar, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    connect(m_todas, &QRadioButton::clicked, this, [this] {
        if (!m_mostrando) {
            todasClick();
        }
    });
    connect(m_algunas, &QRadioButton::clicked, this, [this] {
        if (!m_mostrando) {
            algunasClick();
        }
    });
    connect(m_seleccionar, &QPushButton::clicked, this, &SelectorConfidencialidad::seleccionarClick);
    // Neither button is checked yet, so the list and the chooser button start disabled.
    habilitaLista();
}

void SelectorConfidencialidad::setDataSource(DataSource *source)
{
    // Without this, notices from the former source would go on changing the display. The new
    // source is not read here; the row appears at its next notice or an explicit refresh.
    if (m_source != nullptr) {
        disconnect(m_source, nullptr, this, nullptr);
    }
    m_source = source;
    if (m_source != nullptr) {
        connect(m_source, &DataSource::dataChanged, this, &SelectorConfidencialidad::cambioDatos);
    }
}

void SelectorConfidencialidad::cargaValoresConfidencialidad()
{
    m_valores.clear();
    if (m_fuente.valores) {
        m_valores = m_fuente.valores();
    }
}

void SelectorConfidencialidad::refrescaConfidencialidad()
{
    // With no open data set the display keeps what it last showed.
    if (m_source == nullptr || m_source->dataSet() == nullptr || !m_source->dataSet()->isActive()) {
        return;
    }
    const Field *f = m_source->dataSet()->findField(m_fuente.campo);
    muestraListaConfidencialidad(f == nullptr || f->isNull() ? QString() : f->asString());
}

void SelectorConfidencialidad::muestraListaConfidencialidad(const QString &texto)
{
    const QString limpio = texto.trimmed();
    const QStringList codigos = limpio.isEmpty() ? QStringList() : confidenCodigos(limpio);
    m_mostrando = true;
    m_lista->clear();
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted while both are cleared and restored once one is checked.
    m_todas->setAutoExclusive(false);
    m_algunas->setAutoExclusive(false);
    m_todas->setChecked(false);
    m_algunas->setChecked(false);
    // The catalogue is loaded at the first display and then kept; while it is empty, each display
    // asks for it again.
    if (m_valores.isEmpty()) {
        cargaValoresConfidencialidad();
    }
    QStringList desconocidos = codigos;
    for (const QString &linea : m_valores) {
        const QString codigo = linea.section(u'=', 0, 0).trimmed();
        if (!codigos.isEmpty() && codigos.contains(codigo, Qt::CaseInsensitive)) {
            m_lista->addItem(linea);
            desconocidos.removeAll(codigo);
            // Runs backwards so that a removal does not shift the entries still to be checked.
            for (qsizetype i = desconocidos.size() - 1; i >= 0; --i) {
                if (desconocidos[i].compare(codigo, Qt::CaseInsensitive) == 0) {
                    desconocidos.removeAt(i);
                }
            }
        }
    }
    // Codes the company's levels lack still limit who sees the row: they are shown, not dropped,
    // so that the tab never says "Todas" for a row that only some levels may see.
    desconocidos.removeDuplicates();
    for (const QString &codigo : desconocidos) {
        m_lista->addItem(codigo + QStringLiteral("= ???"));
    }
    (m_lista->count() == 0 ? m_todas : m_algunas)->setChecked(true);
    m_todas->setAutoExclusive(true);
    m_algunas->setAutoExclusive(true);
    habilitaLista();
    m_mostrando = false;
}

void SelectorConfidencialidad::habilitaLista()
{
    // While the whole group is disabled nothing is set here; changeEvent calls this again when it
    // is enabled.
    if (isEnabled()) {
        m_lista->setEnabled(m_algunas->isChecked());
        m_seleccionar->setEnabled(m_algunas->isChecked());
    }
}

void SelectorConfidencialidad::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        habilitaLista();
    }
}

QStringList SelectorConfidencialidad::lineas() const
{
    QStringList l;
    for (int i = 0; i < m_lista->count(); ++i) {
        l.append(m_lista->item(i)->text());
    }
    return l;
}

bool SelectorConfidencialidad::editaRenglon()
{
    // True means that source, data set and field exist, so callers may use them without checking
    // again. A row already being edited is left in its state.
    ClientDataSet *ds = m_source == nullptr ? nullptr : m_source->dataSet();
    if (ds == nullptr || !ds->isActive() || ds->findField(m_fuente.campo) == nullptr) {
        return false;
    }
    if (!ds->isEditing()) {
        ds->edit();
    }
    return true;
}

void SelectorConfidencialidad::seleccionarClick()
{
    ClientDataSet *ds = m_source == nullptr ? nullptr : m_source->dataSet();
    if (ds == nullptr || !ds->isActive() || !m_fuente.selecciona) {
        refrescaConfidencialidad();
        return;
    }
    const Field *f = ds->findField(m_fuente.campo);
    const QString actuales = f == nullptr || f->isNull() ? QString() : f->asString();
    // A non-catalogue record passes an empty text; otherwise the session's function is used if
    // set, and the globals if not.
    const QString confidencialidad = !m_fuente.catalogo ? QString()
                                     : m_fuente.confidencialidad
                                         ? m_fuente.confidencialidad()
                                         : VelaClientDataSet::globales().nivelesConfidencialidad;
    const QString elegidos = m_fuente.selecciona(actuales, m_valores, m_fuente.catalogo, confidencialidad);
    // A cancelled chooser returns the same text, so the row is neither written nor put in edit.
    if (elegidos != actuales && editaRenglon()) {
        ds->field(m_fuente.campo).setAsString(elegidos);
    }
    // Also undoes a click that changed nothing: "Aplica algunas" on a row without levels, then
    // cancelled, goes back to the first choice.
    refrescaConfidencialidad();
}

void SelectorConfidencialidad::todasClick()
{
    if (editaRenglon()) {
        m_source->dataSet()->field(m_fuente.campo).setAsString(QString());
    }
    refrescaConfidencialidad();
}

void SelectorConfidencialidad::algunasClick()
{
    if (m_algunas->isChecked()) {
        seleccionarClick();
    }
    refrescaConfidencialidad();
}

void SelectorConfidencialidad::cambioDatos(const Field *field)
{
    // Only notices without a field redisplay the row, which is why the click handlers refresh by
    // themselves after writing.
    if (field != nullptr || m_source == nullptr || m_source->dataSet() == nullptr) {
        return;
    }
    // A new row shows no levels without its field being read. In other states, such as Edit, the
    // display stays as it is.
    const DataSetState estado = m_source->dataSet()->state();
    if (estado == DataSetState::Browse) {
        refrescaConfidencialidad();
    } else if (estado == DataSetState::Insert) {
        muestraListaConfidencialidad(QString());
    }
}

} // namespace cardo
