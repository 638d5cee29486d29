#pragma once

#include "settings/widgets/base_global.h"

class QLineEdit;

namespace cardo {

class DataSource;
class DatosSistema;
class VelaDBKeyCombo;
class VelaDBNumero;
class VelaDbCheckSN;
class VelaDbGrid;

// The configuration of the self-service kiosk: the carousel "MDATOS" (company for reports,
// inactivity limit, whether to ask for the PIN, its pages) and the root address of the kiosk
// module. It keeps its data in the system data, not in the global settings.
class GlobalMisDatos final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalMisDatos(DmBaseGlobal &global, TieneDerecho tieneDerecho, DatosSistema &sistema,
                   QWidget *parent = nullptr);
    ~GlobalMisDatos() override;

    VelaDBKeyCombo *empresa() const { return m_empresa; }
    VelaDBNumero *limite() const { return m_limite; }
    VelaDbCheckSN *pedirNip() const { return m_nip; }
    QLineEdit *raiz() const { return m_raiz; }
    VelaDbGrid *paginasGrid() const { return m_grid; }

protected:
    void cargar() override;
    void descargar() override;
    void cancelarClick() override;

private:
    DatosSistema &m_sistema;
    DataSource *m_carrusel;
    DataSource *m_paginas;
    VelaDBKeyCombo *m_empresa;
    VelaDBNumero *m_limite;
    VelaDbCheckSN *m_nip;
    QLineEdit *m_raiz;
    VelaDbGrid *m_grid;
};

} // namespace cardo
