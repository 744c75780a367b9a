-- The ledger keeps its rows in date order under an invisible row number, with the covering
-- indexes of the reports and the posting run.
DELIMITER //
BEGIN NOT ATOMIC
  IF NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()
                 AND TABLE_NAME = 'qoGLLJurnalHrn' AND COLUMN_NAME = 'IdLJurnalHrn') THEN
    ALTER TABLE qoGLLJurnalHrn
      ADD COLUMN IdLJurnalHrn BIGINT NOT NULL AUTO_INCREMENT INVISIBLE AFTER Keterangan,
      ADD PRIMARY KEY (TglTrans, IdLJurnalHrn),
      ADD KEY idx_qoGLLJurnalHrn_Id (IdLJurnalHrn);
  END IF;
  IF NOT (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
          WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'qoGLLJurnalHrn'
            AND INDEX_NAME = 'idx_qoGLLJurnalHrn_Trans') <=> 'Periode,JenisTrans,IdTrans,OrderBy,Jml' THEN
    ALTER TABLE qoGLLJurnalHrn DROP KEY IF EXISTS idx_qoGLLJurnalHrn_Trans,
      ADD KEY idx_qoGLLJurnalHrn_Trans (Periode, JenisTrans, IdTrans, OrderBy, Jml);
  END IF;
  IF NOT (SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS
          WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'qoGLLJurnalHrn'
            AND INDEX_NAME = 'idx_qoGLLJurnalHrn_PeriodePrk') <=> 'Periode,IdMPrk,JenisTrans,Jml' THEN
    ALTER TABLE qoGLLJurnalHrn DROP KEY IF EXISTS idx_qoGLLJurnalHrn_PeriodePrk,
      ADD KEY idx_qoGLLJurnalHrn_PeriodePrk (Periode, IdMPrk, JenisTrans, Jml);
  END IF;
END//
DELIMITER ;
ALTER TABLE qoGLLJurnalHrn DROP KEY IF EXISTS idx_qoGLLJurnalHrn_Tgl,
  ADD KEY IF NOT EXISTS idx_qoGLLJurnalHrn_PrkPeriode (IdMPrk, Periode),
  ADD KEY IF NOT EXISTS idx_qoGLLJurnalHrn_PrkTgl (IdMPrk, TglTrans, Periode, Jml);
