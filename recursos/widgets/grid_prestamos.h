#pragma once

#include "recursos/widgets/grid_captura_recursos.h"

class QGroupBox;
class QRadioButton;

namespace cardo {

class VelaKeyLookup;

// "Registro de Préstamos": many loans of one loan type for many employees in one save. The type
// chosen above the grid goes to every row; a user holding the right to save loans that break the
// rules (with setting 246 on) chooses whether such loans are stored. The save goes once: the rows
// the server refuses stay in the grid for correction, the good ones are stored.
class GridPrestamos final : public GridCapturaRecursos
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 11622;
    static constexpr int kDerecho = 373;

    explicit GridPrestamos(DmRecursos &dm, QWidget *parent = nullptr);

    VelaKeyLookup *tipo() const { return m_tipo; }
    QGroupBox *reglas() const { return m_reglas; }
    QRadioButton *agregarSiempre() const { return m_agregar; }
    QRadioButton *noAgregar() const { return m_noAgregar; }
    void buscar() override;

protected:
    void conectaDatos() override;
    void escribirCambios() override;
    void showEvent(QShowEvent *event) override;
    bool filtraCaracter(const Field &campo, QChar caracter) const override;

private:
    bool derechoSinReglas() const;

    VelaKeyLookup *m_tipo;
    QGroupBox *m_reglas;
    QRadioButton *m_agregar;
    QRadioButton *m_noAgregar;
};

} // namespace cardo
