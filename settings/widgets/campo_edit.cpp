/*
 * Edits one CampoAdicional through a pointer: showing the dialog copies the field into the
 * controls, and accept checks the caption and copies them back. The constructor builds an editor
 * for each kind of default value, and showEvent leaves visible only the one that suits the field's
 * tipo. The default is stored as text whatever its kind, so the switches in showEvent and accept
 * must convert in opposite directions and change together. setCampo has to come before the
 * showing; without a field nothing is loaded or stored.
 */
#include "settings/widgets/campo_edit.h"

#include "foundation/date_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cardo {

static const char *const kCampoEditCaption = "Propiedades del Campo";
static const char *const kCampoEditSinLetrero = "Debe Especificarse Descripción del Campo";
static const char *const kCampoEditExcede = "El Número De Controles Exceden El Espacio Vertical";

CampoEdit::CampoEdit(EntidadLookup entidad, QWidget *parent)
    : VelaDlgModal(parent)
    , m_entidad(std::move(entidad))
{
    setObjectName(QStringLiteral("CampoEdit"));
    setWindowTitle(QString::fromUtf8(kCampoEditCaption));
    auto *raiz = new QVBoxLayout(areaCliente());
    auto *forma = new QFormLayout;
    m_letrero = new VelaEdit(areaCliente());
    m_letrero->setObjectName(QStringLiteral("edLetrero"));
    m_letrero->setMaxLength(30);
    m_letrero->setMinimumWidth(240);
    auto *etiqueta = new QLabel(QString::fromUtf8("&Descripción:"), areaCliente());
    etiqueta->setBuddy(m_letrero);
    forma->addRow(etiqueta, m_letrero);
    m_obligatorio = new QCheckBox(areaCliente());
    m_obligatorio->setObjectName(QStringLiteral("chObligatorio"));
    etiqueta = new QLabel(QStringLiteral("O&bligatorio: "), areaCliente());
    etiqueta->setBuddy(m_obligatorio);
    forma->addRow(etiqueta, m_obligatorio);

    // The five value editors share one form row. Hidden widgets take no room in a box layout, so
    // the visible one fills the row, and the zero margins keep it in line with the rows above.
    auto *valores = new QWidget(areaCliente());
    auto *pila = new QVBoxLayout(valores);
    pila->setContentsMargins(0, 0, 0, 0);
    m_texto = new VelaEdit(valores);
    m_texto->setObjectName(QStringLiteral("FormulaTexto"));
    m_numero = new VelaNumero(valores);
    m_numero->setObjectName(QStringLiteral("FormulaNumero"));
    m_numero->setMascaraNumerica(MascaraNumerica::mnNumeroGlobal);
    m_bool = new QCheckBox(valores);
    m_bool->setObjectName(QStringLiteral("FormulaBool"));
    m_fecha = new VelaFecha(valores);
    m_fecha->setObjectName(QStringLiteral("FormulaFecha"));
    // A field may have no default date; accept stores that case as an empty text.
    m_fecha->setOpcional(true);
    m_tabla = new VelaKeyLookup(valores);
    m_tabla->setObjectName(QStringLiteral("FormulaTabla"));
    for (QWidget *w :
         {static_cast<QWidget *>(m_texto), static_cast<QWidget *>(m_numero), static_cast<QWidget *>(m_bool),
          static_cast<QWidget *>(m_fecha), static_cast<QWidget *>(m_tabla)}) {
        pila->addWidget(w);
        w->hide();
    }
    m_etiquetaDefault = new QLabel(QStringLiteral("&Valor Default al Agregar:"), areaCliente());
    m_etiquetaDefault->setBuddy(m_texto);
    forma->addRow(m_etiquetaDefault, valores);
    raiz->addLayout(forma);
    m_excede = new QLabel(QString::fromUtf8(kCampoEditExcede), areaCliente());
    m_excede->setObjectName(QStringLiteral("lblExcede"));
    m_excede->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_excede->hide();
    raiz->addWidget(m_excede);
    raiz->addStretch(1);
}

void CampoEdit::showEvent(QShowEvent *event)
{
    VelaDlgModal::showEvent(event);
    // A window restored by the system must not reload the field, as that would discard what the
    // user has typed.
    if (event->spontaneous() || m_campo == nullptr) {
        return;
    }
    const CampoAdicional &c = *m_campo;
    // A field without a caption proposes its nombre(), which becomes its caption if the user
    // accepts it unchanged.
    m_letrero->setValue(c.letrero.isEmpty() ? c.nombre() : c.letrero);
    m_obligatorio->setChecked(c.obligatorio);
    QWidget *control = nullptr;
    switch (c.tipo) {
    case ExCampoTipo::xctTexto:
        m_texto->setValue(c.valorDefault);
        control = m_texto;
        break;
    case ExCampoTipo::xctNumero:
        // Text that is empty or not a number converts to 0, so such a default is shown as 0 and,
        // once accepted, is stored as "0".
        m_numero->setValue(c.valorDefault.trimmed().toDouble());
        control = m_numero;
        break;
    case ExCampoTipo::xctBooleano:
    case ExCampoTipo::xctBoolStr:
        // Only an exact "S" ticks the box; "N", an empty text or anything else leaves it clear.
        m_bool->setChecked(c.valorDefault == QLatin1String("S"));
        control = m_bool;
        break;
    case ExCampoTipo::xctFecha:
        m_fecha->setValue(textoAFecha(c.valorDefault));
        control = m_fecha;
        break;
    case ExCampoTipo::xctTabla:
        // An empty function object would throw if called, hence the test. The table is set before
        // the key so that the key is given to a lookup that already has its entity's data set.
        m_tabla->setLookupDataset(m_entidad ? m_entidad(c.entidad) : nullptr);
        m_tabla->setLlave(c.valorDefault);
        control = m_tabla;
        break;
    // A kind with no editor leaves control null, which hides all five editors and their label
    // below.
    default:
        break;
    }
    for (QWidget *w :
         {static_cast<QWidget *>(m_texto), static_cast<QWidget *>(m_numero), static_cast<QWidget *>(m_bool),
          static_cast<QWidget *>(m_fecha), static_cast<QWidget *>(m_tabla)}) {
        w->setVisible(w == control);
    }
    m_etiquetaDefault->setVisible(control != nullptr);
    if (control != nullptr) {
        // The accelerator in the label moves the focus to its buddy. The lookup is made of several
        // parts, so the buddy there is the edit that takes the key.
        m_etiquetaDefault->setBuddy(control == m_tabla ? static_cast<QWidget *>(m_tabla->editLlave())
                                                       : control);
    }
    m_excede->setVisible(m_excedeAlto);
    m_letrero->setFocus(Qt::OtherFocusReason);
}

void CampoEdit::accept()
{
    if (m_campo == nullptr) {
        VelaDlgModal::accept();
        return;
    }
    // Trimming first makes a caption of blanks count as empty. The check comes before any
    // assignment, so a refused OK leaves the field untouched and the dialog open.
    const QString letrero = m_letrero->text().trimmed();
    if (letrero.isEmpty()) {
        dialogoError(windowTitle(), QString::fromUtf8(kCampoEditSinLetrero), 0);
        m_letrero->setFocus(Qt::OtherFocusReason);
        return;
    }
    CampoAdicional &c = *m_campo;
    c.letrero = letrero;
    c.obligatorio = m_obligatorio->isChecked();
    // Accepting sets this value whatever it was before.
    c.mostrar = ExMostrar::arSiempre;
    switch (c.tipo) {
    case ExCampoTipo::xctTexto:
        c.valorDefault = m_texto->text();
        break;
    case ExCampoTipo::xctNumero:
        c.valorDefault = QString::number(m_numero->value(), 'g', 15);
        break;
    case ExCampoTipo::xctBooleano:
    case ExCampoTipo::xctBoolStr:
        c.valorDefault = m_bool->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        break;
    case ExCampoTipo::xctFecha:
        c.valorDefault = m_fecha->isNull() ? QString() : fechaNumerica(m_fecha->value());
        break;
    case ExCampoTipo::xctTabla:
        c.valorDefault = m_tabla->llave();
        break;
    default:
        break;
    }
    VelaDlgModal::accept();
}

} // namespace cardo
