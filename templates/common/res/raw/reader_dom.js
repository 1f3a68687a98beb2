// Making and finding the reader's elements.
export const byId = (id) => document.getElementById(id);

// An element with its properties (className, textContent, ...) and children.
export function make(tag, properties = {}, ...children) {
  const node = document.createElement(tag);
  Object.assign(node, properties);
  node.append(...children);
  return node;
}
