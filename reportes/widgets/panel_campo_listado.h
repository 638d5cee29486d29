#pragma once

#include "reportes/campo_master.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace cardo {

// The properties of a listing's field item: title, formula, display mask, width and data type,
// and, where the owner asks for it, the total operation, offered by the field's type. A dictionary field
// edits its title, mask and width; a formula also its formula and type; a separator line nothing. Changing
// the type proposes the type's default mask. Each edit is written into the item shown (not owned) and then
// alCambiar runs.
class PanelCampoListado final : public QGroupBox
{
    Q_OBJECT
public:
    explicit PanelCampoListado(bool conOperacion, QWidget *parent = nullptr);
    ~PanelCampoListado() override;

    // Shows the item (null: an empty, disabled panel) with the caption given.
    void muestra(CampoListado *item, const QString &caption, bool editable);
    CampoListado *item() const { return m_item; }

    QLineEdit *titulo() const { return m_titulo; }
    QPlainTextEdit *formula() const { return m_formula; }
    QComboBox *mascara() const { return m_mascara; }
    QLineEdit *ancho() const { return m_ancho; }
    QComboBox *tipo() const { return m_tipo; }
    QComboBox *operacion() const { return m_operacion; }

    std::function<void()> alCambiar;

private:
    void guarda();
    // The total operations the type offers, and the entry of an operation: one the type does not
    // offer shows as "Automático", one outside the known ones as "< Ninguno >".
    void llenaOperaciones(TipoGlobal tipo);
    void seleccionaOperacion(TipoOperacionCampo operacion);

    CampoListado *m_item = nullptr;
    bool m_cargando = false;
    QLineEdit *m_titulo;
    QPlainTextEdit *m_formula;
    QComboBox *m_mascara;
    QLineEdit *m_ancho;
    QComboBox *m_tipo;
    QComboBox *m_operacion = nullptr;
};

} // namespace cardo
