# The window framework over Qt Widgets: dialogs, controls, the application
# object. Sources are added to wirelet_platform_ui.
