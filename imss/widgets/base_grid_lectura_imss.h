#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <utility>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace cardo {

class DataSource;
class DmIMSS;
class StateComboBox;

// The read-only IMSS screen: a grid below a panel of the active IMSS values (employer
// registration, year, month and settlement type). Choosing a value in the panel makes it the
// session's active value and asks the shell to bring the open screens and the status bar up to
// date; every data change shows the active values again, so that a change made elsewhere shows
// here. Descendants put their upper panel in panelSuperior() over fuente(), and refuse add,
// delete and modify with their own texts.
class BaseGridLecturaImss : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit BaseGridLecturaImss(DmIMSS &dm, QWidget *parent = nullptr);
    ~BaseGridLecturaImss() override;

    DmIMSS &dm() const { return m_dm; }
    // The source of the upper panel's texts.
    DataSource *fuente() const { return m_fuente; }
    QWidget *panelSuperior() const { return m_panelSuperior; }
    StateComboBox *patronCB() const { return m_patron; }
    StateComboBox *anioCB() const { return m_anio; }
    StateComboBox *mesCB() const { return m_mes; }
    StateComboBox *tipoCB() const { return m_tipo; }
    QToolButton *yearUp() const { return m_yearUp; }
    QToolButton *yearDown() const { return m_yearDown; }

    // Shows the session's active IMSS values in the selectors.
    void muestraActivos();

    // A group of label and read-only value rows over the source, in columns.
    static QWidget *creaCampos(DataSource *fuente,
                               const std::vector<std::pair<const char *, const char *>> &campos, int columnas,
                               QWidget *parent, const QString &titulo = {});

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aplica();
    void cambiaAnio(int delta);

    DmIMSS &m_dm;
    DataSource *m_fuente;
    QWidget *m_panelSuperior;
    StateComboBox *m_patron;
    StateComboBox *m_anio;
    StateComboBox *m_mes;
    StateComboBox *m_tipo;
    QToolButton *m_yearUp;
    QToolButton *m_yearDown;
    bool m_mostrando = false;
};

} // namespace cardo
