-- The rights rows that grant nothing, kept apart in an index of their own: the company lists count
-- the rights of a group in each company as its rows less these, both counts read from an index
-- alone instead of every row of the group.
CREATE INDEX IF NOT EXISTS ACCESO_SIN_DERECHO ON ACCESO (GR_CODIGO, CM_CODIGO) WHERE AX_DERECHO = 0;
