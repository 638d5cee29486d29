#pragma once

#include "process/widgets/basico_grid_select.h"

class QLineEdit;

namespace cardo {

// The verification grid with a search above it: a number shows that employee, a text the
// employees whose name contains it. The search is joined to the data set's own filter, which
// the grid keeps.
class BaseGridSelect : public BasicoGridSelect
{
    Q_OBJECT
public:
    explicit BaseGridSelect(QWidget *parent = nullptr);

    QLineEdit *pista() const { return m_pista; }
    QPushButton *btnFiltrar() const { return m_btnFiltrar; }
    // The search filter of the text in Pista; an error box and empty when the data set lacks
    // the field the search needs.
    QString filtroBusqueda();
    void aplicaBusqueda();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool enterEsDelControl(const QWidget *widget) const override;

private:
    QLineEdit *m_pista;
    QPushButton *m_btnFiltrar;
};

} // namespace cardo
