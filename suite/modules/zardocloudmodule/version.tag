1.0.0
showWidget
