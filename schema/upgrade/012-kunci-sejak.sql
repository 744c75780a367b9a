-- The lease's row names since when its holder holds it: a refusal tells who and since when.
ALTER TABLE qoSYLock
  ADD COLUMN IF NOT EXISTS Sejak DATETIME NULL DEFAULT NULL AFTER BerlakuSampai;
