#include "ui/forms/editor_flotante.h"

#include "foundation/client_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "foundation/field.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_key_combo.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace cardo {

EditorFlotante::EditorFlotante(VelaDbGrid &grid, const QString &campo, QWidget *editor)
    : QObject(editor)
    , m_grid(grid)
    , m_campo(campo)
    , m_editor(editor)
{
    // The holder lies over the grid, out of the layout of the grid's parent: the editor's show and
    // hide on each move into or out of the column lay out no more than the holder's one child.
    m_anfitrion = new QWidget(grid.parentWidget());
    m_anfitrion->setObjectName(QStringLiteral("cardoAnfitrionFlotante"));
    m_anfitrion->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_anfitrion->setGeometry(0, 0, 0, 0);
    m_anfitrion->show();
    editor->setParent(m_anfitrion);
    editor->setProperty("enterPropio", true);
    editor->hide();
    editor->installEventFilter(this);
    if (auto *fecha = qobject_cast<VelaFecha *>(editor)) {
        connect(fecha, &VelaFecha::valueChanged, this, [this](DateTime) {
            if (!m_leyendo) {
                m_modificado = true;
                escribeCampo();
            }
        });
    } else if (auto *lista = qobject_cast<VelaKeyCombo *>(editor)) {
        connect(lista, &QComboBox::activated, this, [this](int) {
            m_modificado = true;
            escribeCampo();
        });
    }
    connect(m_grid.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { coloca(); });
    connect(m_grid.model(), &QAbstractItemModel::modelReset, this, [this] { coloca(); });
    connect(m_grid.model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (m_editor != nullptr && m_editor->isVisible() && !m_editor->hasFocus()) {
            leeCampo();
        }
    });
    connect(m_grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { coloca(); });
}

bool EditorFlotante::esEditor() const
{
    return qobject_cast<VelaFecha *>(m_editor.data()) != nullptr ||
           qobject_cast<VelaKeyCombo *>(m_editor.data()) != nullptr;
}

bool EditorFlotante::enColumna() const
{
    const QModelIndex actual = m_grid.currentIndex();
    if (!actual.isValid() || m_grid.tableModel() == nullptr) {
        return false;
    }
    const Field *f = m_grid.tableModel()->fieldAt(actual.column());
    return f != nullptr && f->fieldName().compare(m_campo, Qt::CaseInsensitive) == 0;
}

void EditorFlotante::coloca()
{
    if (m_editor == nullptr) {
        return;
    }
    if (!enColumna() || !m_grid.isVisible() || m_grid.tableModel()->isReadOnly()) {
        if (m_editor->isVisible()) {
            if (m_editor->hasFocus()) {
                m_grid.setFocus(Qt::OtherFocusReason);
            }
            m_editor->hide();
            // Its empty place takes no click: the cell under it is the grid's again.
            m_anfitrion->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        return;
    }
    const QRect celda = m_grid.visualRect(m_grid.currentIndex());
    const QPoint origen = m_grid.viewport()->mapTo(m_grid.parentWidget(), celda.topLeft());
    QRect lugar;
    if (esEditor()) {
        lugar = QRect(origen.x(), origen.y(), m_grid.columnWidth(m_grid.currentIndex().column()) + 2,
                      qMax(celda.height(), altoEditor()));
    } else {
        // A button sits 2 pixels inside the cell's top-left corner.
        const int lado = qMax(celda.height() - 4, 12);
        lugar = QRect(origen.x() + 2, origen.y() + 2, lado, lado);
    }
    if (m_anfitrion->geometry() != lugar) {
        m_anfitrion->setGeometry(lugar);
        m_editor->setGeometry(QRect(QPoint(), lugar.size()));
    }
    leeCampo();
    // Already over the grid it stays where it is in the stack of the grid's siblings.
    if (!m_editor->isVisible()) {
        m_anfitrion->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        m_editor->show();
        m_anfitrion->raise();
    }
}

int EditorFlotante::altoEditor()
{
    if (m_altoEditor < 0) {
        m_altoEditor = m_editor->sizeHint().height();
    }
    return m_altoEditor;
}

bool EditorFlotante::tomaTecla(const QKeyEvent &event)
{
    const QString texto = event.text();
    if (m_editor == nullptr || !esEditor() || !m_editor->isEnabled() || texto.isEmpty() ||
        texto.at(0) == u'\t' || texto.at(0) == QChar() || texto.at(0) == u'\r' || texto.at(0) == u'\x1b' ||
        !enColumna()) {
        return false;
    }
    coloca();
    if (!m_editor->isVisible()) {
        return false;
    }
    m_editor->setFocus(Qt::OtherFocusReason);
    if (auto *fecha = qobject_cast<VelaFecha *>(m_editor.data())) {
        fecha->selectAll();
    }
    m_modificado = true;
    QKeyEvent copia(QEvent::KeyPress, event.key(), event.modifiers(), texto);
    QApplication::sendEvent(m_editor, &copia);
    return true;
}

bool EditorFlotante::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Tab) {
            // What was typed is read first; a text that is no date stays in the editor.
            if (auto *fecha = qobject_cast<VelaFecha *>(m_editor.data());
                fecha != nullptr && !fecha->validaTexto()) {
                return true;
            }
            escribeCampo();
            m_grid.setFocus(Qt::OtherFocusReason);
            emit regresa();
            return true;
        }
    }
    if (watched == m_editor && event->type() == QEvent::FocusOut) {
        escribeCampo();
    }
    if (watched == m_editor &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        m_altoEditor = -1;
    }
    return QObject::eventFilter(watched, event);
}

void EditorFlotante::leeCampo()
{
    ClientDataSet *ds = m_grid.dataSet();
    const Field *f = ds != nullptr && ds->isActive() ? ds->findField(m_campo) : nullptr;
    if (f == nullptr) {
        return;
    }
    m_leyendo = true;
    m_modificado = false;
    if (auto *fecha = qobject_cast<VelaFecha *>(m_editor.data())) {
        const DateTime valor = f->isNull() ? DateTime() : f->asDateTime().datePart();
        // An editor left alone since it was last read, showing that value, is not written again:
        // a new text lays the editor's line out again.
        if (fecha->hasFocus() || fecha->value() != valor || fecha->texto() != m_textoLeido) {
            fecha->setValue(valor);
            m_textoLeido = fecha->texto();
        }
    } else if (auto *lista = qobject_cast<VelaKeyCombo *>(m_editor.data())) {
        lista->setValor(f->isNull() ? 0 : f->asInteger());
    }
    m_leyendo = false;
}

void EditorFlotante::escribeCampo()
{
    ClientDataSet *ds = m_grid.dataSet();
    Field *f = ds != nullptr && ds->isActive() && !m_leyendo ? ds->findField(m_campo) : nullptr;
    // Only what the user typed is written: an editor showing the row's own value writes nothing.
    if (f == nullptr || m_editor == nullptr || !m_editor->isVisible() || !m_modificado) {
        return;
    }
    m_modificado = false;
    const bool bien = atrapaError(captionDeForma(&m_grid), [&] {
        if (auto *fecha = qobject_cast<VelaFecha *>(m_editor.data())) {
            if (!f->isNull() && f->asDateTime() == fecha->value()) {
                return;
            }
            if (ds->state() == DataSetState::Browse) {
                ds->edit();
            }
            f->setAsDateTime(fecha->value());
        } else if (auto *lista = qobject_cast<VelaKeyCombo *>(m_editor.data())) {
            if (!f->isNull() && f->asInteger() == lista->valor()) {
                return;
            }
            if (ds->state() == DataSetState::Browse) {
                ds->edit();
            }
            f->setAsInteger(lista->valor());
        }
    });
    if (!bien) {
        // The field refused the value (its box was shown): the editor shows the field's own again.
        leeCampo();
    }
}

} // namespace cardo
