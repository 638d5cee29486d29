#pragma once

#include "ui/search/escoge_grid.h"

class QComboBox;

namespace cardo {

// The chooser of company globals, narrowed by the type of their value.
class EscogeGlobal : public EscogeGrid
{
    Q_OBJECT
public:
    explicit EscogeGlobal(QWidget *parent = nullptr);

    QComboBox *tipoDato() const { return m_tipo; }

protected:
    QString getFormula() override;
    void done(int result) override;

private:
    void filtraTipo(int indice);

    QComboBox *m_tipo;
};

} // namespace cardo
