#include "ui/forms/edicion_comun.h"

#include <QLabel>

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "ui/data/data_set_table_model.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/renglon_actual_delegate.h"

#include <QHeaderView>
#include <QEvent>
#include <QIcon>
#include <QPushButton>
#include <QTableView>

namespace cardo {

QLabel *etiquetaDe(const QString &texto, QWidget *control, QWidget *padre, int x, int y, int ancho, int alto)
{
    auto *label = new QLabel(texto, padre);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(x, y, ancho, alto);
    label->setBuddy(control);
    return label;
}

namespace {

// Each role's icon drawn once for the program and shared by every button: a grid dialog turns its
// button from Salir to Cancelar and back on every edit that starts or ends, and a lookup of the
// icon among the button's properties cost that turn more than the icon itself.
const QIcon &edicionComunIconoCancelar()
{
    static const QIcon icono(glyphBoton(QStringLiteral("CancelGlyph")));
    return icono;
}

const QIcon &edicionComunIconoSalir()
{
    static const QIcon icono(BarraEdicion::glyphSalida());
    return icono;
}

// The button in one role; nothing is touched when it already shows it (a new text or icon asks
// for the button's size again).
void edicionComunRol(QPushButton &boton, const QIcon &icono, const QString &caption, const QString &hint)
{
    if (boton.icon().cacheKey() != icono.cacheKey()) {
        boton.setIcon(icono);
    }
    boton.setText(caption);
    if (boton.toolTip() != hint) {
        boton.setToolTip(hint);
    }
}

// Keeps Cancelar at one size for both of its roles, measured again when its font or style changes.
class EdicionComunTamanoCancelar final : public QObject
{
public:
    EdicionComunTamanoCancelar(QPushButton &boton, const QString &cancelar, const QString &salir)
        : QObject(&boton)
        , m_boton(boton)
        , m_cancelar(cancelar)
        , m_salir(salir)
        , m_minimo(boton.minimumSize())
    {
        setObjectName(QString::fromLatin1(kNombre));
        mide();
        boton.installEventFilter(this);
    }

    static constexpr const char *kNombre = "cardoTamanoCancelar";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_boton &&
            (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
            mide();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The larger of the two roles' sizes, the button's own minimum kept.
    void mide()
    {
        const QString texto = m_boton.text();
        const QIcon icono = m_boton.icon();
        m_boton.setMinimumSize(m_minimo);
        m_boton.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QSize tamano = m_minimo;
        m_boton.setIcon(edicionComunIconoCancelar());
        m_boton.setText(m_cancelar);
        tamano = tamano.expandedTo(m_boton.sizeHint());
        m_boton.setIcon(edicionComunIconoSalir());
        m_boton.setText(m_salir);
        tamano = tamano.expandedTo(m_boton.sizeHint());
        m_boton.setIcon(icono);
        m_boton.setText(texto);
        m_boton.setFixedSize(tamano);
    }

    QPushButton &m_boton;
    QString m_cancelar;
    QString m_salir;
    QSize m_minimo;
};

} // namespace

void botonComoCancelar(QPushButton &boton, const QString &caption, const QString &hint)
{
    edicionComunRol(boton, edicionComunIconoCancelar(), caption, hint);
}

void botonComoSalir(QPushButton &boton, const QString &caption, const QString &hint)
{
    edicionComunRol(boton, edicionComunIconoSalir(), caption, hint);
}

void dimensionaBotonCancelar(QPushButton &boton, const QString &captionCancelar, const QString &captionSalir)
{
    if (boton.findChild<QObject *>(QString::fromLatin1(EdicionComunTamanoCancelar::kNombre),
                                   Qt::FindDirectChildrenOnly) == nullptr) {
        new EdicionComunTamanoCancelar(boton, captionCancelar, captionSalir);
    }
}

void enfocaBotonSalidaDe(QPushButton &ok, QPushButton &cancelar)
{
    if (ok.isEnabled()) {
        ok.setFocus(Qt::OtherFocusReason);
    } else {
        cancelar.setFocus(Qt::OtherFocusReason);
    }
}

void enviaCambiosDataSet(ClientDataSet &dataSet)
{
    if (auto *vela = dynamic_cast<VelaClientDataSet *>(&dataSet)) {
        vela->enviar();
    } else if (dataSet.isEditing()) {
        dataSet.post();
    }
}

void cancelaCambiosDataSet(ClientDataSet &dataSet)
{
    if (!dataSet.isActive()) {
        return;
    }
    if (dataSet.isEditing()) {
        dataSet.cancel();
    }
    dataSet.cancelUpdates();
}

int siguienteColumnaEditable(const QTableView &grid, const DataSetTableModel &modelo, int primerColumna)
{
    // In the order the columns are shown, which moved header sections make differ from the
    // model's.
    const QHeaderView &header = *grid.horizontalHeader();
    const int actual = grid.currentIndex().column();
    for (int v = (actual >= 0 ? header.visualIndex(actual) : -1) + 1; v < modelo.columnCount(); ++v) {
        const int c = header.logicalIndex(v);
        const Field *field = modelo.fieldAt(c);
        if (!grid.isColumnHidden(c) && field != nullptr && !field->isReadOnly() &&
            !modelo.columnaSoloLectura(field->fieldName())) {
            return c;
        }
    }
    return primerColumna;
}

void preparaGridEdicion(QTableView &grid)
{
    grid.setTabKeyNavigation(true);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setItemDelegate(new RenglonActualDelegate(&grid));
    grid.horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(235, 235, 235); color: rgb(77, 59, 75); }"));
}

} // namespace cardo
