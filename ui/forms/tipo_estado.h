#pragma once

namespace cardo {

// The kind of active value that a header panel of a screen or dialog shows; grid printing and
// export receive the kinds as their ordinals. stNinguno means no panel.
enum class TipoEstado : int {
    stEmpleado,
    stPeriodo,
    stIMSS,
    stFecha,
    stTodos,
    stNinguno,
    stSistema,
    stExpediente,
    stEvaluacion,
    stRazonSocial,
};

} // namespace cardo
