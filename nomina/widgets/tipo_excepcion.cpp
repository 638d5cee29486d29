/*
 * Offers a modal list of exception kinds and gives back the type and motive picked. The rows
 * follow the order of the letrasExcepcion() table, so a row number serves as a table index
 * throughout: preselecciona turns a type and motive into a row, and tipo and motivo turn the row
 * back. Keys typed on the list pass through eventFilter first. escogeTipoExcepcion ties these
 * steps together around one kept form.
 */
#include "nomina/widgets/tipo_excepcion.h"

#include "nomina/widgets/grid_dias_horas.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kTipoExcepcionCaption = "Tipo de Excepciones";
// The list's first day kind: the hour kinds come before it.
constexpr int kTipoExcepcionPrimerDia = 12;

} // namespace

TipoExcepcion::TipoExcepcion(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("TipoExcepcion"));
    setWindowTitle(QString::fromUtf8(kTipoExcepcionCaption));
    m_lista = new QListWidget(areaCliente());
    m_lista->setObjectName(QStringLiteral("ListAuto"));
    for (const LetraExcepcion &l : letrasExcepcion()) {
        m_lista->addItem(QString(QLatin1Char(l.letra)) + QStringLiteral(" : ") + QString::fromUtf8(l.texto));
    }
    auto *cuerpo = new QVBoxLayout(areaCliente());
    cuerpo->setContentsMargins(8, 8, 8, 8);
    cuerpo->addWidget(m_lista);
    m_lista->installEventFilter(this);
    connect(m_lista, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    resize(300, 420);
}

// The whole table is scanned, so if two entries shared a type and motive the last would be
// selected.
void TipoExcepcion::preselecciona(const QString &tipo, int motivo)
{
    const std::span<const LetraExcepcion> letras = letrasExcepcion();
    int fila = 0;
    for (std::size_t i = 0; i < letras.size(); ++i) {
        if (tipo == QLatin1String(letras[i].tipo) && motivo == letras[i].motivo) {
            fila = int(i);
        }
    }
    m_lista->setCurrentRow(fila);
    m_lista->setFocus();
}

// The type comes from the row's position alone: row 11 gives "H", row 12 gives "D". Reordering the
// table means revising kTipoExcepcionPrimerDia. With no current row (-1) the answer is "H", and
// motivo gives 0.
QString TipoExcepcion::tipo() const
{
    return m_lista->currentRow() >= kTipoExcepcionPrimerDia ? QStringLiteral("D") : QStringLiteral("H");
}

int TipoExcepcion::motivo() const
{
    const std::span<const LetraExcepcion> letras = letrasExcepcion();
    const int fila = m_lista->currentRow();
    return fila >= 0 && std::size_t(fila) < letras.size() ? letras[std::size_t(fila)].motivo : 0;
}

bool TipoExcepcion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lista && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        const QString texto = tecla->text();
        // Ctrl+A also yields one character of text, so the modifiers are tested too; Shift and the
        // keypad are let through.
        if (texto.size() == 1 && (tecla->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
            if (const LetraExcepcion *l = letraExcepcion(texto.front())) {
                const std::span<const LetraExcepcion> letras = letrasExcepcion();
                // The subtraction gives a row only because letraExcepcion returns a pointer into
                // this same table.
                m_lista->setCurrentRow(int(l - letras.data()));
                return true;
            }
        }
    }
    return VelaDlgModal::eventFilter(watched, event);
}

bool TipoExcepcion::enterEsDelControl(const QWidget *widget) const
{
    return widget == m_lista || VelaDlgModal::enterEsDelControl(widget);
}

bool escogeTipoExcepcion(const QString &tipo, int motivo, QString &nuevoTipo, int &nuevoMotivo)
{
    // The QPointer turns null if the form is destroyed, and the next call then makes a new one.
    static QPointer<TipoExcepcion> forma;
    if (forma.isNull()) {
        forma = new TipoExcepcion();
        registraFormaDeAplicacion(forma.data());
    }
    forma->preselecciona(tipo, motivo);
    if (abreDlgModal(forma) != mrOk) {
        return false;
    }
    // The outputs are written on every OK, even when the result is false because nothing changed;
    // on cancel they stay untouched.
    nuevoTipo = forma->tipo();
    nuevoMotivo = forma->motivo();
    return nuevoTipo != tipo || nuevoMotivo != motivo;
}

} // namespace cardo
